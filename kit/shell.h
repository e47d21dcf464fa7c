#pragma once
// The sysop's shell: $SHELL, else /bin/sh, run in the foreground of the terminal and waited for.
void run_user_shell();
