// Writes its arguments, one a line, then its working folder, into "arguments.txt" in its
// working folder. The file appears complete or not at all, so a test can wait for it.
#include <windows.h>

#include <fstream>

int main(int argc, char** argv)
{
    char folder[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    {
        std::ofstream out("arguments.partial", std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        out << folder << '\n';
    }
    return MoveFileA("arguments.partial", "arguments.txt") ? 0 : 1;
}
