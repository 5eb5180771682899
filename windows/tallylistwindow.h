// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TallyTable;

// The tally window: the user's own totals, the counts against the player last picked from
// "Players Being Tallied" (in total and in this run; the first followed player until one is
// picked, blank while nobody is followed), the players of the current game, any of
// whom can be followed by ticking, and the followed players, any of whom can be dropped by
// unticking. It shows and changes the table it is given; closing it only hides it.
class TallyListWindow : public QDialog {
    Q_OBJECT
public:
    // Asks the user a question with Yes and No; true for Yes.
    using Confirmation = std::function<bool(QWidget* parent, const QString& question)>;

    explicit TallyListWindow(TallyTable& table, QWidget* parent = nullptr);

    // Fills "Players In Current Game" with the names of the user's opponents in the game, each
    // ticked when the player is followed.
    void loadCheckList(const QStringList& opponents);
    // Counts a finished game the user sat in: whether the user won, the winner's name, and
    // `opponents` as for loadCheckList.
    void addGame(bool userWon, const QString& winner, const QStringList& opponents);
    // Replaces the Yes/No question box, for tests.
    void setConfirmation(Confirmation confirmation) { m_confirm = std::move(confirmation); }

signals:
    // A count could not be made: `cell`, from the tally file, is not a number.
    void countFailed(const QString& cell);

private:
    QWidget* makeTotalsPanel();
    QWidget* makePlayerPanel();
    void showTotals();
    void showPlayer(const QString& name);
    void fillTallied();
    void pickFirstFollowed();
    void currentItemChanged(QListWidgetItem* item);
    void talliedItemChanged(QListWidgetItem* item);
    void confirmDrop(const QString& name);
    void resetTally();
    void setChecked(QListWidgetItem* item, bool checked);

    TallyTable& m_table;
    Confirmation m_confirm;
    QLabel* m_totalGames = nullptr;
    QLabel* m_yourWins = nullptr;
    QLabel* m_playerHeading = nullptr;
    QLabel* m_playerWinsCaption = nullptr;
    // The player's columns 1 to 4 ("Total") and 5 to 8 ("Session").
    std::array<QLabel*, 8> m_playerValues{};
    QListWidget* m_current = nullptr;
    QListWidget* m_tallied = nullptr;
    // Set while the lists are filled or a tick is put back, so those changes are not the user's.
    bool m_updating = false;
};
