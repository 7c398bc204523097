#include "logging/log.h"

int main() {
    VANTREL_LOG(logINFO) << "Quillmere: the window and the engine are not built yet; exiting.";
    return 0;
}
