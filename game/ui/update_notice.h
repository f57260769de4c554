#pragma once
// UpdateNotice: the title screen's card that offers a newer build and drives its download and
// install. Not built yet: attach makes no notice and returns null, so the title screen's wiring to
// it (the place above the menu, below the options overlay, and `closed` giving the focus back)
// stays ready for it.

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class TitleScreen;

class UpdateNotice : public Control {
public:
    explicit UpdateNotice(std::string name = "UpdateNotice") : Control(std::move(name)) {}

    // Makes the screen's notice and places it; null while there is none to make.
    static UpdateNotice* attach(TitleScreen& screen);

    // The notice stopped showing.
    Signal<> closed;
};

}  // namespace kelvo
