// Times 6: no drill yet; the practice runs nothing for it.
#include "drill.h"
#include "rules.h"

namespace kestrel {

int dosum6(int /*prompts*/) { return mistake; }

}  // namespace kestrel
