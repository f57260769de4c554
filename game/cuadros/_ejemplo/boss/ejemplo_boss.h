#pragma once
// EjemploBoss: the smallest boss a painting module can have, to copy when starting a new one. It
// builds its record in code, knows one pattern and draws its body itself (it has no sprite poses).

#include "game/bosses/arena_boss.h"

namespace kelvo {

class EjemploBoss : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/_ejemplo/boss/ejemplo_boss";
    static constexpr Color BODY = Color::from_rgba8(0xd8, 0xc4, 0x9a);
    static constexpr Color INK = Color::from_rgba8(0x20, 0x20, 0x28);

    EjemploBoss() : ArenaBoss("EjemploBoss") {}

    void draw(Canvas& canvas) override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
};

}  // namespace kelvo
