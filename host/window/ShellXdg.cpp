#include "host/window/ShellXdg.h"

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

bool TShellXdg::Open(const std::string& file, const std::string& parameters)
{
    if (file.empty())
        return false;
    // Everything the child needs is made before fork: it may only exec.
    std::string program = parameters.empty() ? "xdg-open" : file;
    const std::string& argument = parameters.empty() ? file : parameters;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};

    pid_t child = fork();
    if (child < 0) {
        std::perror("ShellXdg: fork");
        return false;
    }
    if (child == 0) {
        // The grandchild runs the program; the child ends at once so the
        // program is never our zombie.
        if (fork() == 0) {
            setsid();
            // A browser may outlive the game by hours: it gets none of the
            // game's files (log, saves) beyond the standard three.
            close_range(3, ~0u, 0);
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
