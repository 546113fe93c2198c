// Times 8: no drill yet; the practice runs nothing for it.
#include "drill.h"
#include "rules.h"

namespace kestrel {

int dosum8(int /*prompts*/) { return mistake; }

}  // namespace kestrel
