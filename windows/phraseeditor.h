// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamevalues.h"

#include <QDialog>
#include <QList>

class QLineEdit;

// The editor of the nine phrase buttons' texts. It edits a copy: "Done" hands the nine texts
// back, and closing it any other way drops the edits, since the next opening refills the fields
// from the buttons.
class PhraseEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int longestPhrase = 50;

    explicit PhraseEditor(QWidget* parent = nullptr);

    // Fills the fields from the buttons' current phrases, in button order (a missing one leaves
    // its field empty), and shows the window.
    void openWith(const QStringList& phrases);

signals:
    // "Done": the nine field texts in button order, empty ones included.
    void phrasesEdited(const QStringList& nineTexts);

private:
    void finishEditing();

    QList<QLineEdit*> m_fields;
};
