// Keeps the support library non-empty until shared fixtures land.
#include "TestMain.h"
