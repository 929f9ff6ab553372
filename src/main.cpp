/*
 * Hands control to App_Main and returns its result as the exit status.
 */
#include "shell/window.h"

int main()
{
    return App_Main();
}
