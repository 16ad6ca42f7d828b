// hostdemo: the stand-alone program that shows the control in its window.
#include "host/Unit1.h"

#include "platform/core/Translation.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Revoreva"));
    platform::installQtTranslation(QLocale(QLocale::Chinese, QLocale::China));
    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = std::make_unique<TForm1>();
    } catch (const std::exception& error) {
        platform::messageBox(nullptr, QString::fromUtf8(error.what()), QStringLiteral("Revoreva"),
                             platform::MB_OK | platform::MB_ICONERROR);
        return 0;
    }
    // Without a window manager "maximised" has no effect: take the screen's free area first.
    Form1->setGeometry(Form1->screen()->availableGeometry());
    Form1->showMaximized();
    return application.exec();
}
