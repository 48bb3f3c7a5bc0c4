// Built as a register window is, it must not build: a register window that
// names privacy's windows, however spelled.
#if defined(PLANT_ANGLE)
#include <privacy/windows/PersonRequests.h>
#elif defined(PLANT_THROUGH_REGISTER)
#include "register/../privacy/windows/PersonRequests.h"
#elif defined(PLANT_INSIDE_ROOT)
#include "register/windows/../../privacy/windows/PersonRequests.h"
#else
// What a register window may include, to show the target itself builds.
#include "archive/core/VisitorChoice.h"
#include "register/windows/TfrmRegistro.h"
#endif
