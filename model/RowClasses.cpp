#include "model/RowClasses.h"
