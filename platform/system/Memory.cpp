// Giving memory back with glibc's malloc_trim.
#include "platform/system/Memory.h"

#include <malloc.h>

void ReturnFreeMemory()
{
    malloc_trim(0);
}
