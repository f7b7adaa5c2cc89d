#include "functions/pal/shortcutreleasetask.h"

ShortcutReleaseTask::ShortcutReleaseTask() {
    events.fill(PAL_INT::InputEvent::Key(0, 0, PAL_INT::KEF_ScanCode), kEventCount);
}
