// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallytable.h"

#include <limits>
#include <vector>

namespace {

TallyTable::Row zeros(const QString& first) {
    TallyTable::Row row;
    row.fill(QStringLiteral("0"));
    row[0] = first;
    return row;
}

// The lines of a text, one at a time, as splitting it at every LF gives them (so the text after
// the last LF is a line, perhaps empty), each without a CR at its end. Only the lines asked for
// are cut out: a text of millions of empty lines costs nothing past the ones a tally needs.
class TextLines {
public:
    explicit TextLines(QByteArrayView text) : m_text(text) {}

    // The next line, or nothing once the last has been handed out.
    std::optional<QByteArrayView> next() {
        if (m_start > m_text.size()) {
            return std::nullopt;
        }
        qsizetype end = m_text.indexOf('\n', m_start);
        if (end < 0) {
            end = m_text.size();
        }
        QByteArrayView line = m_text.sliced(m_start, end - m_start);
        m_start = end + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        return line;
    }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
};

// A name stays on its line of the text form: its line breaks become blanks.
QString oneLine(QString name) {
    return name.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

TallyTable::TallyTable() : m_rows{zeros(QStringLiteral("0"))} {}

QStringList TallyTable::followed() const {
    QStringList names;
    for (qsizetype i = 1; i < m_rows.size(); ++i) {
        names << m_rows[i][0];
    }
    return names;
}

int TallyTable::rowOf(const QString& name) const {
    for (qsizetype i = 1; i < m_rows.size(); ++i) {
        if (m_rows[i][0] == oneLine(name)) {
            return int(i);
        }
    }
    return -1;
}

std::optional<TallyTable::Row> TallyTable::row(const QString& name) const {
    const int index = rowOf(name);
    return index < 0 ? std::nullopt : std::optional<Row>(m_rows[index]);
}

bool TallyTable::count(QString& cell) {
    bool ok = false;
    const qlonglong value = cell.toLongLong(&ok);
    if (!ok || value == std::numeric_limits<qlonglong>::max()) {
        return false;
    }
    cell = QString::number(value + 1);
    return true;
}

std::optional<QString> TallyTable::addGame(const std::optional<QString>& otherWinner,
                                           const QStringList& opponents) {
    const bool mine = !otherWinner;
    std::vector<QString*> cells{&m_rows[0][1]};
    if (mine) {
        cells.push_back(&m_rows[0][2]);
    }
    for (const QString& name : opponents) {
        const int index = rowOf(name);
        if (index < 0) {
            continue;
        }
        Row& row = m_rows[index];
        for (int column = 1; column < columns; ++column) {
            if (row[column].isEmpty()) {
                row[column] = QStringLiteral("0");
            }
        }
        const int total = mine ? 3 : name == *otherWinner ? 2 : 4;
        cells.insert(cells.end(), {&row[1], &row[5], &row[total], &row[total + 4]});
    }
    for (QString* cell : cells) {
        if (!count(*cell)) {
            return *cell;
        }
    }
    return std::nullopt;
}

void TallyTable::follow(const QString& name) {
    if (rowOf(name) < 0 && m_rows.size() < maxRows) {
        m_rows.append(zeros(oneLine(name)));
    }
}

void TallyTable::drop(const QString& name) {
    if (const int index = rowOf(name); index > 0) {
        m_rows.removeAt(index);
    }
}

void TallyTable::reset() {
    m_rows = {zeros(QStringLiteral("0"))};
}

void TallyTable::startRun() {
    for (Row& row : m_rows) {
        for (int column = 5; column < columns; ++column) {
            row[column] = QStringLiteral("0");
        }
    }
}

QByteArray TallyTable::toText() const {
    QByteArray text =
        QByteArray::number(columns) + "\r\n" + QByteArray::number(m_rows.size()) + "\r\n";
    for (int column = 0; column < columns; ++column) {
        for (const Row& row : m_rows) {
            text += row[column].toUtf8() + "\r\n";
        }
    }
    return text;
}

std::optional<TallyTable> TallyTable::fromText(const QByteArray& text) {
    TextLines lines(text);
    const std::optional<QByteArrayView> tag = lines.next();
    const std::optional<QByteArrayView> count = lines.next();
    bool ok = false;
    const int rows = count ? count->toInt(&ok) : 0;
    if (tag != QByteArrayView("9") || !ok || rows < 1 || rows > maxRows) {
        return std::nullopt;
    }
    TallyTable table;
    table.m_rows.resize(rows);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const std::optional<QByteArrayView> cell = lines.next();
            if (!cell) {
                return std::nullopt;
            }
            table.m_rows[row][column] = QString::fromUtf8(*cell);
        }
    }
    table.m_rows[0][0] = QStringLiteral("0");
    return table;
}
