#include "game/ui/ui_text_watcher.h"

#include "game/core/settings.h"

namespace kelvo {

void UiTextWatcher::enter_tree() {
    Settings* settings = Settings::of(this);
    if (!settings) return;
    subscription_ = settings->changed.connect(this, [this](const std::string& key) {
        if (key == "text_scale" && on_change) on_change();
    });
    // A widget bound before it joined the tree was sized at 1.0; catch it up now.
    if (on_change) on_change();
}

void UiTextWatcher::exit_tree() { subscription_.disconnect(); }

}  // namespace kelvo
