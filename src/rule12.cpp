// Times 12: no drill yet; the practice runs nothing for it.
#include "drill.h"
#include "rules.h"

namespace kestrel {

int dosum12(int /*prompts*/) { return mistake; }

}  // namespace kestrel
