// Prints how long the host program takes from process start to the login panel shown.
// It copies itself into a fresh program folder with a new database and a registered control,
// then starts that copy several times; each copy builds the host window as hostdemo does and
// reports the first paint of the login panel.
#include "host/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

class FirstPaintOfLoginPanel : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Panel1")) {
            std::puts("shown");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

int showHostWindowOnce(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstPaintOfLoginPanel watcher;
    application.installEventFilter(&watcher);
    TForm1 window;
    window.showMaximized();
    return application.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return showHostWindowOnce(argc, argv);

    QCoreApplication application(argc, argv);
    const QString binFolder = QCoreApplication::applicationDirPath();
    QTemporaryDir program;
    const QString folder = program.path();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    environment.insert("XDG_RUNTIME_DIR", folder);
    if (!environment.contains("DISPLAY"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess setup;
    setup.setProcessEnvironment(environment);
    setup.start(binFolder + "/pemz-setup",
                {"--database", folder + "/pemz.con", "--upload", folder + "/upload", "--register",
                 binFolder + "/libdudavuzAvur1.so"});
    if (!setup.waitForFinished(60000) || setup.exitCode() != 0) {
        std::fprintf(stderr, "pemz-setup failed\n");
        return 1;
    }
    QFile::copy(QCoreApplication::applicationFilePath(), folder + "/hostdemo-bench");

    const int runs = 10;
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess host;
        host.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        host.start(folder + "/hostdemo-bench", {"--once"});
        if (!host.waitForReadyRead(30000)) {
            std::fprintf(stderr, "the login panel was not shown\n");
            return 1;
        }
        times.append(clock.nsecsElapsed() / 1e6);
        host.waitForFinished(10000);
    }
    std::sort(times.begin(), times.end());
    std::printf("hostdemo start to login panel shown (%d runs, %s platform): median %.1f ms, min "
                "%.1f ms, max %.1f ms"
                " (goal < 500 ms)\n",
                runs, environment.contains("DISPLAY") ? "X" : "offscreen", times[runs / 2],
                times.front(), times.back());
    return 0;
}
