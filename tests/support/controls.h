// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QTextDocumentFragment>
#include <QWidget>

// The control named `name` (its object name) among the children of `root`. A control that is not
// there ends the test program at once with its name, instead of a crash on a null pointer later.
template <typename T = QWidget> T* findControl(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

// The action whose text is `text` among the children of `root`; one that is not there ends the
// test program at once with the text.
inline QAction* findAction(const QObject* root, const QString& text) {
    for (QAction* candidate : root->findChildren<QAction*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    qFatal("no action %s", qPrintable(text));
}

// The text a widget's tooltip shows: Qt lays a tooltip out as rich text whenever it looks like
// markup, so this is what a player reads when hovering, not the string that was set.
inline QString shownToolTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}
