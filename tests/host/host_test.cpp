// The host program: its stored control data, the failure path without a registered control, and
// the real hostdemo process showing the login panel in an X display.
#include "host/Unit1.h"
#include "platform/core/StreamedProperties.h"
#include "tests/support/Seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Checks the stored data's exact size and opening bytes, then parses it with
// platform::readStreamedObject and reads properties back under dotted names such as Font.Height.
// Any change to the window's stored data breaks these fixed expectations.
TEST(HostWindow, StoredControlDataIsTheStreamedPropertyTable)
{
    const QByteArray stored = TForm1::StoredControlData();
    EXPECT_EQ(stored.size(), 262);
    EXPECT_TRUE(stored.startsWith("TPF0\x08Trezovez\x07rezovez"));
    // ASSERT_TRUE ends the test here when parsing fails, so object is never dereferenced while
    // empty.
    const auto object = platform::readStreamedObject(stored);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("Top").toInt(), 30);
    EXPECT_EQ(object->property("Width").toInt(), 690);
    EXPECT_EQ(object->property("Height").toInt(), 466);
    EXPECT_EQ(object->property("Font.Height").toInt(), -11);
    EXPECT_EQ(object->property("Font.Name").toByteArray(), "MS Sans Serif");
    EXPECT_EQ(object->property("AxBorderStyle").toByteArray(), "afbNone");
    EXPECT_EQ(object->property("PixelsPerInch").toInt(), 96);
}

// XDG_CONFIG_HOME is pointed at a new empty temporary folder, so the window reads its settings
// from a configuration holding nothing. Constructing TForm1 must then throw std::runtime_error.
// The saved value is put back afterwards, because EXPECT_THROW does not end the test.
TEST(HostWindow, WithoutARegisteredControlCreatingTheWindowFails)
{
    Seams seams;
    QTemporaryDir config;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EXPECT_THROW(TForm1 window, std::runtime_error);
    qputenv("XDG_CONFIG_HOME", saved);
}

// Runs a program and returns whether it ended with exit code 0.
bool runTool(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Returns false on a 60 second timeout, on a crash (an abnormal exit status) or on any nonzero
    // exit code. The exit code is only consulted once the status shows a normal exit.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Whether the screen shows the login panel's title band (its background picture's dark blue).
bool screenShowsLoginPanel(const QString& display)
{
    QProcess grab;
    // Captures the whole root window of the given display as a PNG on standard output.
    grab.start("import", {"-display", display, "-window", "root", "png:-"});
    // A failed or timed-out grab gives false rather than failing the test, so the caller's polling
    // loop simply tries again.
    if (!grab.waitForFinished(20000) || grab.exitCode() != 0)
        return false;
    const QImage screen = QImage::fromData(grab.readAllStandardOutput(), "PNG");
    int bandPixels = 0;
    // Samples every second pixel in both directions, a quarter of the screen. On the 1024x768
    // screen that is 512 x 384 = 196608 samples.
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2)
            if (screen.pixel(x, y) == qRgb(0x1d, 0x4f, 0x91))
                ++bandPixels;
    // Needs more than 2000 sampled pixels of exactly that colour, which is roughly 8000 screen
    // pixels at one sample per 2x2 block. Output that fails to decode gives an empty image, no
    // samples and so false.
    return bandPixels > 2000;
}

TEST(HostProgramSlow, StartsOnAFreshDatabaseAndShowsTheLoginPanel)
{
    // Both tools are looked up on PATH. If either is missing, the test is skipped rather than
    // failed.
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("import").isEmpty())
        GTEST_SKIP() << "Xvfb and import are needed";
    QTemporaryDir program;
    const QString folder = program.path();
    // The program runs from a copy in the temporary folder, next to the database file and upload
    // folder that the setup tool is told to create there.
    ASSERT_TRUE(QFile::copy(HOSTDEMO_PATH, folder + "/hostdemo"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The configuration and runtime folders live inside the temporary folder. The setup tool and
    // the host get the same environment, so the --register entry is written where the host later
    // reads it, and nothing touches the user's own configuration.
    environment.insert("XDG_CONFIG_HOME", folder + "/config");
    environment.insert("XDG_RUNTIME_DIR", folder);
    ASSERT_TRUE(runTool(SETUP_TOOL_PATH,
                        {"--database", folder + "/pemz.con", "--upload", folder + "/upload",
                         "--register", CONTROL_LIBRARY_PATH},
                        environment));

    QProcess server;
    // With -displayfd 1, Xvfb picks a free display number and writes it to its standard output,
    // which is read next. -nolisten tcp keeps the server off the network.
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForReadyRead(20000));
    // A line such as "99\n" becomes the display name ":99".
    const QString display = ":" + QString::fromLatin1(server.readLine()).trimmed();

    QProcess host;
    environment.insert("DISPLAY", display);
    // Forces the xcb platform, so the host draws into the virtual display whatever platform the
    // outer environment selects.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    host.setProcessEnvironment(environment);
    host.start(folder + "/hostdemo");
    ASSERT_TRUE(host.waitForStarted());

    QElapsedTimer deadline;
    deadline.start();
    bool shown = false;
    // Polls for up to 30 seconds and stops early once the host exits. A single grab can itself
    // take up to 20 seconds.
    while (!shown && deadline.elapsed() < 30000 && host.state() == QProcess::Running)
        shown = screenShowsLoginPanel(display);
    // On failure, reports the host's exit code and standard error to show why it ended.
    EXPECT_TRUE(shown) << "exit code " << host.exitCode() << ": "
                       << host.readAllStandardError().toStdString();

    // Both processes are killed and waited for, so neither outlives the temporary folder they use.
    host.kill();
    host.waitForFinished();
    server.kill();
    server.waitForFinished();
}

} // namespace
