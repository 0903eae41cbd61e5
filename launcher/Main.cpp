// The program entry (first skeleton: the dialog comes with the launcher).
#include "host/DemoMain.h"

int main()
{
    RunDemo();
    return 0;
}
