// Seams of the exports under test: a private export folder, the files handed to the desktop,
// and a written workbook's cells read back from its zip.
#pragma once

#include "platform/core/ShellOpen.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace exporttest {

// PEMZ_EXPORT_DIR points into a private folder while this lives; files handed to the desktop
// are recorded instead of opened.
class ExportSeams {
public:
    ExportSeams()
        : saved_(qgetenv("PEMZ_EXPORT_DIR")),
          hadSaved_(qEnvironmentVariableIsSet("PEMZ_EXPORT_DIR"))
    {
        qputenv("PEMZ_EXPORT_DIR", QFile::encodeName(folder()));
        previous_ = platform::setShellOpenHandler([this](const QString& path) {
            opened_ << path;
            return true;
        });
    }
    ~ExportSeams()
    {
        platform::setShellOpenHandler(previous_);
        if (hadSaved_)
            qputenv("PEMZ_EXPORT_DIR", saved_);
        else
            qunsetenv("PEMZ_EXPORT_DIR");
    }

    QString folder() const { return root_.filePath("export"); }
    QString path(const QString& fileName) const { return folder() + "/" + fileName; }
    const QStringList& opened() const { return opened_; }

private:
    QTemporaryDir root_;
    QByteArray saved_;
    bool hadSaved_;
    platform::ShellOpenHandler previous_;
    QStringList opened_;
};

inline QByteArray zipMember(const QString& path, const QString& member)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", path, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The first worksheet's cells by name ("A1"); every cell must be a shared string.
inline QMap<QString, QString> sheetCells(const QString& path)
{
    QStringList strings;
    QXmlStreamReader shared(zipMember(path, "xl/sharedStrings.xml"));
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si"))
            strings << QString();
        else if (shared.isStartElement() && shared.name() == QLatin1String("t") &&
                 !strings.isEmpty())
            strings.last() += shared.readElementText();
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(zipMember(path, "xl/worksheets/sheet1.xml"));
    QString cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            cell = sheet.attributes().value("r").toString();
            if (sheet.attributes().value("t") != QLatin1String("s"))
                cells.insert(cell, "<not a string>");
        } else if (sheet.name() == QLatin1String("v") && !cells.contains(cell)) {
            const int index = sheet.readElementText().toInt();
            cells.insert(cell, strings.value(index));
        }
    }
    return cells;
}

// Row `row` (from 1) of the cells, from column A to the given number of columns.
inline QStringList sheetRow(const QMap<QString, QString>& cells, int row, int columns)
{
    QStringList values;
    for (int column = 0; column < columns; ++column)
        values << cells.value(QChar('A' + column) + QString::number(row));
    return values;
}

} // namespace exporttest
