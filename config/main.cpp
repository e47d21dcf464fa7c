/*
 * Passes the arguments after the program name on and returns the resulting exit status.
 */
#include "config/config_program.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return run_config_program(std::vector<std::string>(argv + 1, argv + argc));
}
