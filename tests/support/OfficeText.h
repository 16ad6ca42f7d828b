// The text a word processor reads from a document file: converted with soffice (headless, its
// own profile in a private folder), without the byte-order mark and the U+2006 it writes before
// each blank of a run, with '\n' line ends.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace officetest {

inline QString officeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Nothing when soffice is missing, fails or takes longer than four minutes.
inline std::optional<QString> convertToText(const QString& path)
{
    const QString office = officeProgram();
    QTemporaryDir work;
    if (office.isEmpty() || !work.isValid())
        return std::nullopt;
    QProcess convert;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), work.path());
    convert.setProcessEnvironment(environment);
    convert.setWorkingDirectory(work.path());
    convert.start(
        office,
        {QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
         QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
         QStringLiteral("--outdir"), work.filePath(QStringLiteral("out")), path});
    if (!convert.waitForStarted(30000))
        return std::nullopt;
    if (!convert.waitForFinished(240000)) {
        convert.kill();
        convert.waitForFinished(10000);
        return std::nullopt;
    }
    QFile converted(work.filePath(QStringLiteral("out/")) + QFileInfo(path).completeBaseName() +
                    QStringLiteral(".txt"));
    if (convert.exitStatus() != QProcess::NormalExit || !converted.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(converted.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove(QChar(0x2006));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace officetest
