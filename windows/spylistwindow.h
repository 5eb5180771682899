// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>

class QAction;
class QListWidget;

// The list of spectators ("spies"), each entry the player number, ": " and the name, with the
// host's "Remove From Game" on the entry that was right-clicked.
class SpyListWindow : public QDialog {
    Q_OBJECT
public:
    explicit SpyListWindow(QWidget* parent = nullptr);

    void setEntries(const QStringList& entries);
    QStringList entries() const;
    // "Remove From Game" is offered once this instance hosts.
    void setRemoveEnabled(bool enabled);
    // The player number of the entry at a list row, or 0 when there is none or it does not read.
    int playerNumberAt(int row) const;

signals:
    void removeRequested(int playerNumber);

private:
    QListWidget* m_list = nullptr;
    QAction* m_remove = nullptr;
    // The list row the context menu was opened over, -1 for empty space.
    int m_menuRow = -1;
};
