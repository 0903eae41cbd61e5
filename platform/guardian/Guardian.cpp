// Placeholder until the guardian process exists: the safety net is simply absent.
#include "platform/guardian/Guardian.h"

bool StartDisplayGuardian()
{
    return false;
}

void GuardianOweRestore(int, int, int)
{
}

void GuardianNothingOwed()
{
}
