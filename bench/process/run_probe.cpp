// Runs a program to its end again and again and reports the median wall time of a run, the
// largest resident memory any run reached and the median CPU time (user and system) of a run, for
// programs that exit by themselves. CPU time is what a loaded machine disturbs least.
//
//   run_probe <runs> <program> [args...]
// prints: median_ms=<ms> maxrss_kib=<KiB> cpu_ms=<ms>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <runs> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> times;
    std::vector<double> cpu;
    long maxRss = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        int status = 0;
        rusage usage {};
        wait4(child, &status, 0, &usage);
        cpu.push_back((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
        maxRss = std::max(maxRss, usage.ru_maxrss);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
            std::fprintf(stderr, "run_probe: %s did not run\n", argv[2]);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("median_ms=%.2f maxrss_kib=%ld cpu_ms=%.2f\n", times[times.size() / 2], maxRss,
        cpu[cpu.size() / 2]);
    return 0;
}
