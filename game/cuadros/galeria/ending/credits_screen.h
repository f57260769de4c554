#pragma once
// CreditsScreen: the last screen of the ending. Centred credit lines scroll up over the dimmed final
// image, with "Volver al título" at the foot of the list. It ends by itself once the list has
// scrolled out, or on the button or a held skip, and reports `finished` once. It counts real time;
// holding down scrolls faster; with reduced motion the list stands still at the top.

#include <array>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class Button;
class SkipHold;
class VBox;

class CreditsScreen : public Control {
public:
    static constexpr const char* BACKDROP_PATH = "assets/cine/final.png";
    static constexpr float SCROLL_SPEED = 28.0f;
    static constexpr float FAST_FACTOR = 2.4f;
    static constexpr float START_Y = 340.0f;
    static constexpr float STILL_Y = 22.0f;
    static constexpr float MIN_HEIGHT = 380.0f;
    static constexpr float FOOT = 80.0f;
    static constexpr float LIST_X = 40.0f;
    static constexpr float LIST_WIDTH = 560.0f;

    struct Line {
        const char* text;  // empty: a space of `size` px
        int size;
        bool gold;
    };
    static constexpr std::array<Line, 18> LINES{{
        {"KELVO", 24, true},
        {"Kelvo — dirección: el propietario", 14, true},
        {"", 8, false},
        {"Motor y desarrollo", 13, true},
        {"Un motor propio en C++20, escrito para este juego, con su lenguaje de guiones y sin complementos", 10, false},
        {"Hecho por pasos pequeños: cada pieza con su prueba, cada sala recorrida por el buscador de rutas", 10, false},
        {"Herramientas de desarrollo: compilador, editor de salas en texto, capturas y mediciones propias", 10, false},
        {"", 8, false},
        {"Audio y voces (síntesis local)", 13, true},
        {"Música y efectos sintetizados en local por las herramientas del propio juego", 10, false},
        {"Voces en español generadas en local, sin servicios externos", 10, false},
        {"", 8, false},
        {"Los ocho cuadros restaurados del Gran Lienzo", 13, true},
        {"La Musa Rota · Coloso Fresco · Acuarela Ahogada · Barón Carboncillo", 10, false},
        {"El Fauvo · Capitán Grisalla · Madame Puntillista · La Dorada", 10, false},
        {"La Galería de Difuso · Difuso", 10, false},
        {"", 10, false},
        {"Gracias por devolver el color al Gran Lienzo.", 13, true},
    }};

    CreditsScreen();
    ~CreditsScreen() override;

    bool done = false;
    bool was_skipped = false;
    float scroll_y = START_Y;
    float end_y = -360.0f;
    VBox* content = nullptr;
    SkipHold* skip = nullptr;
    Button* return_button = nullptr;
    // Replaces the device reading of the down action (tools and tests).
    bool down_held = false;

    static std::string full_text();
    void advance(double delta);
    void skip_now();
    // The list's height as the roll measures it.
    float list_height() const;

    Signal<bool> finished;

    void enter_tree() override;
    void ready() override;
    void process(double dt) override;

private:
    void finish(bool skipped);
    bool reduced_motion() const;

    bool built_ = false;
};

}  // namespace kelvo
