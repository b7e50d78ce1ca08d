// Starting a program through the desktop shell service: it gets its argument,
// runs on its own (the call does not wait for it) and inherits none of the
// game's open files.

#include "host/window/ShellXdg.h"
#include "host/system/TempFolder.h"
#include "tests/support/FileContents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string ReadWhenWritten(const std::string& path)
{
    for (int i = 0; i < 500; ++i) {
        const std::string text = FileContents(path);
        if (text.find("done") != std::string::npos)
            return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

TEST(ShellXdg, StartsTheProgramWithItsArgumentAndNoneOfTheGamesFiles)
{
    TTempFolder folder;
    std::string gameFile = folder.Path() + "/save.dat";
    int fd = open(gameFile.c_str(), O_WRONLY | O_CREAT, 0600);  // inheritable
    ASSERT_GE(fd, 3);
    std::string program = folder.Path() + "/browser";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\n"
               << "if [ -e /proc/$$/fd/" << fd << " ]; then echo inherited; else echo closed; fi > \"$1\"\n"
               << "echo \"$1\" >> \"$1\"\n"
               << "echo done >> \"$1\"\n";
    }
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    std::string out = folder.Path() + "/out with blank.txt";

    TShellXdg shell;
    EXPECT_TRUE(shell.Open(program, out));
    EXPECT_EQ(ReadWhenWritten(out), "closed\n" + out + "\ndone\n");
    close(fd);

    EXPECT_FALSE(shell.Open("", "x"));
}

}  // namespace
