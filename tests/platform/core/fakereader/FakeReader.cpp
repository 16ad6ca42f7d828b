// A stand-in for the workbook reader that misbehaves on request. The file it is given says what
// it does: "crash", "hang", "flood" (writes without end), "exit N", "crash-after\n" followed by
// an answer (writes the answer, then crashes); any other file is written to standard output
// as the answer, with exit code 0.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

void write(const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void crash()
{
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    std::abort();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 1;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    const std::string crashAfter = "crash-after\n";
    if (content == "crash")
        crash();
    if (content == "hang") {
        for (;;)
            pause();
    }
    if (content == "flood") {
        const std::string block(1 << 16, 'T');
        for (;;)
            write(block);
    }
    if (content.rfind("exit ", 0) == 0)
        return std::atoi(content.c_str() + 5);
    if (content.rfind(crashAfter, 0) == 0) {
        write(content.substr(crashAfter.size()));
        crash();
    }
    write(content);
    return 0;
}
