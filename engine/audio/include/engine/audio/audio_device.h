#pragma once
// Where the mixed sound goes. A real device pulls from the mixer on its own thread; the null device
// pulls on the main thread in step with the game's clock.

namespace kelvo {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool is_null() const = 0;
    virtual const char* name() const = 0;
    // Called every frame with the frame's real time; only the null device does anything with it.
    virtual void advance(double real_dt) { (void)real_dt; }
};

}  // namespace kelvo
