#include "src/ui/menus/TextInputElement.h"
