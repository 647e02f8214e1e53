// The one way a wiring list reports that it is full.
#include "document/hook_list.h"

#include <cstdio>
#include <cstdlib>

namespace bf {

void failWiring(const char* what) {
    std::fprintf(stderr, "brindlefax: wiring: %s\n", what);
    std::abort();
}

}  // namespace bf
