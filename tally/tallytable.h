// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The user's record of finished games: row 0 holds the user's own totals (games played, games
// won), each further row one followed player (name; games played, that player's wins, the user's
// wins, games neither won, in total and in this run). Cells are counts kept as decimal text, as
// the tally file stores them.
class TallyTable {
public:
    static constexpr int columns = 9;
    // Names in the file are kept on one line; more rows than this are not a tally.
    static constexpr int maxRows = 10000;

    using Row = std::array<QString, columns>;

    TallyTable();

    int gamesPlayed() const { return m_rows[0][1].toInt(); }
    int gamesWon() const { return m_rows[0][2].toInt(); }
    QStringList followed() const;
    // A followed player's row, or nothing.
    std::optional<Row> row(const QString& name) const;

    // Counts a finished game the user sat in: `otherWinner` is the winner's name, or nothing
    // when the user won, and `opponents` the names in the game besides the user; only followed
    // ones get a count. Who won is never read from a name, so an opponent may be called anything.
    // A cell that is not a count stops the counting there: its text is answered, and the counts
    // made before it stay.
    std::optional<QString> addGame(const std::optional<QString>& otherWinner,
                                   const QStringList& opponents);
    // Follows a player from now on (a row of zeros); a player already followed stays as he is.
    void follow(const QString& name);
    void drop(const QString& name);
    // Everything back to zero, nobody followed.
    void reset();
    // This run's columns start at zero.
    void startRun();

    // The text form: "9", the row count, then every cell column by column, CR LF after each.
    QByteArray toText() const;
    // Reads the text form; nothing when it is not one (wrong column count, too few lines). Only
    // the lines the row count calls for are read, whatever follows them.
    static std::optional<TallyTable> fromText(const QByteArray& text);

private:
    // Adds one to a count; false, and the cell unchanged, when it holds no count.
    static bool count(QString& cell);
    int rowOf(const QString& name) const;

    QList<Row> m_rows;
};
