// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "chat/chatlog.h"
#include "chat/phraseguard.h"
#include "protocol/gamevalues.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>

class ChatEntry;
class ChatView;
class ImageButton;
class QFrame;
class QMenu;

// The chat beside the board: the view of the client's chat log in its frame, the entry, the
// smiley button and the column of phrase buttons. A transparent widget of 762 x 185 that the main
// window places in its board panel. It sends nothing itself: every request it builds goes out
// through sendRequested, and lines appear only when the log gets them.
class ChatPane : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize paneSize{762, 185};

    // Shows `log`, which outlives the pane; without a clock the phrase cool-down follows the
    // system's.
    explicit ChatPane(ChatLog& log, PhraseGuard::Clock clock = {}, QWidget* parent = nullptr);

    ChatLog& log() { return m_log; }
    ChatView* view() const { return m_view; }
    ChatEntry* entry() const { return m_entry; }

    // Who this client is: the player number the host gave it (0 before), which requests carry,
    // and whether it has logged in (before, Enter leaves the entry's text alone and sends
    // nothing). The chat asks the client's model each time it would send and keeps no copy.
    struct Identity {
        int number = 0;
        bool loggedIn = false;
    };
    using IdentitySource = std::function<Identity()>;
    void setIdentitySource(IdentitySource source);
    // The colour chat lines are sent in and the entry's text is drawn in.
    void setChatColour(quint32 colour);
    quint32 chatColour() const { return m_chatColour; }

    // The phrase of button n (1..9), also its tooltip and its name for screen readers, both as
    // plain text; other numbers are ignored.
    void setPhrase(int n, const QString& phrase);
    QString phrase(int n) const;
    static QString defaultPhrase(int n);

    bool scrollChatOff() const;
    void setScrollChatOff(bool off);
    // Removes every line and gives the entry the focus.
    void clearMainChat();

signals:
    // A request to send to the host: the full message text without its terminator.
    void sendRequested(const QString& message);
    // The chatter-sound button was released; the menu belongs at `globalPos`.
    void soundMenuRequested(QPoint globalPos);
    void scrollChatOffChanged(bool off);
    // Escape in the entry: the keyboard should go back to the board.
    void leaveRequested();

private:
    void sendEntry(const QString& text);
    void sendPhrase(int n);
    void buildSmileyMenu();
    void popUpSmileyMenu();
    QPoint lowerRightOf(const QWidget* widget) const;

    ChatLog& m_log;
    PhraseGuard m_phraseGuard;
    QFrame* m_frame;
    ChatView* m_view;
    ChatEntry* m_entry;
    ImageButton* m_smilies;
    QMenu* m_smileyMenu;
    std::array<ImageButton*, phraseCount> m_phraseButtons{};
    std::array<QString, phraseCount> m_phrases;
    ImageButton* m_soundButton;
    IdentitySource m_identity = [] { return Identity{}; };
    quint32 m_chatColour;
};
