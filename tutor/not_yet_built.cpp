// Members whose units are still being written. Each does nothing yet.
#include "tutor_app.h"

