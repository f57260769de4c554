#include "game/ui/update_notice.h"

namespace kelvo {

UpdateNotice* UpdateNotice::attach(TitleScreen& /*screen*/) { return nullptr; }

}  // namespace kelvo
