/*
 * Hands the arguments to door_main and returns its exit status.
 */
#include "door/startup/startup.h"

int main(int argc, char** argv)
{
    return door_main(argc, argv);
}
