// Times 9: no drill yet; the practice runs nothing for it.
#include "drill.h"
#include "rules.h"

namespace kestrel {

int dosum9(int /*prompts*/) { return mistake; }

}  // namespace kestrel
