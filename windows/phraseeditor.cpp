// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/phraseeditor.h"

#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The fixed size leaves room for one form row per phrase, plus the note and Done.
PhraseEditor::PhraseEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tphrases"));
    setWindowTitle(QStringLiteral("Zorbles - Phrase Buttons "));
    setFixedSize(364, 264);
    tileBackground(this);
    setFont(windowFont());

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(3);
    // Rows count from 1 for their labels and object names (phrase1, phrase2, and so on), while
    // m_fields holds row n at index n - 1.
    for (int n = 1; n <= phraseCount; ++n) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("phrase%1").arg(n));
        // The length limit applies to typing and also cuts longer text set later by openWith.
        field->setMaxLength(longestPhrase);
        form->addRow(QStringLiteral("Phrase Button %1:").arg(n), field);
        m_fields << field;
    }

    auto* note = new QLabel(QStringLiteral("Buttons can only be used once every 2 seconds"), this);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &PhraseEditor::finishEditing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addLayout(form);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addWidget(done, 0, Qt::AlignHCenter);
}

void PhraseEditor::openWith(const QStringList& phrases) {
    for (int i = 0; i < phraseCount; ++i) {
        // value(i) returns an empty string past the end of the list, so a shorter list clears the
        // remaining fields.
        m_fields[i]->setText(phrases.value(i));
    }
    // raise and activateWindow bring an editor that is already open to the front.
    show();
    raise();
    activateWindow();
}

void PhraseEditor::finishEditing() {
    QStringList texts;
    for (const QLineEdit* field : m_fields) {
        texts << field->text();
    }
    emit phrasesEdited(texts);
    // The editor closes after the texts have been sent; the fields keep them only until the next
    // openWith.
    close();
}
