#include "engine/ui/Shadow.h"
