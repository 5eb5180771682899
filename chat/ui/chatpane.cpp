// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatpane.h"

#include "chat/chatcolours.h"
#include "chat/chatsend.h"
#include "chat/ui/chatentry.h"
#include "chat/ui/chatview.h"
#include "chat/ui/smileyobject.h"
#include "resources/artwork.h"
#include "widgets/imagebutton.h"
#include "widgets/plaintooltip.h"

#include <QFrame>
#include <QMenu>

#include <array>

namespace {

// Button n gets entry n - 1 at construction; setPhrase can replace it later.
constexpr std::array<const char*, phraseCount> defaultPhrases{
    "Way To Go!", "Good One!", "Nice Try!",         "Excellent!",          "Brilliant!",
    "Wow, WTG!",  "Thanks!",   "Way To Go Teamie!", "Good Game Everyone!",
};

// Shared by the smiley, phrase and sound buttons.
constexpr QSize buttonSize{27, 20};

} // namespace

ChatPane::ChatPane(ChatLog& log, PhraseGuard::Clock clock, QWidget* parent)
    : QWidget(parent), m_log(log), m_phraseGuard(std::move(clock)),
      m_chatColour(defaultChatColour) {
    resize(paneSize);

    m_frame = new QFrame(this);
    m_frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_frame->setLineWidth(1);
    QPalette framePalette = m_frame->palette();
    framePalette.setColor(QPalette::WindowText, Qt::black);
    m_frame->setPalette(framePalette);
    // Placed by hand in pane coordinates; the view sits 2 pixels inside each edge: 2 + 721 + 2 =
    // 725 wide, 2 + 150 + 2 = 154 high.
    m_frame->setGeometry(32, 5, 725, 154);

    m_view = new ChatView(&m_log, m_frame);
    m_view->setGeometry(2, 2, 721, 150);
    m_view->setAccessibleName(QStringLiteral("Chat"));
    connect(m_view, &ChatView::scrollChatOffChanged, this, &ChatPane::scrollChatOffChanged);
    connect(m_view, &ChatView::clearMainChatRequested, this, &ChatPane::clearMainChat);

    m_entry = new ChatEntry(this);
    // The entry ends at x 729 (32 + 697), leaving room for the smiley button from 731 to 758
    // inside the pane's 762.
    m_entry->setGeometry(32, 161, 697, 22);
    m_entry->setAccessibleName(QStringLiteral("Chat message"));
    connect(m_entry, &ChatEntry::enterPressed, this, &ChatPane::sendEntry);
    connect(m_entry, &ChatEntry::escapePressed, this, &ChatPane::leaveRequested);

    m_smilies = new ImageButton(QStringLiteral("smilies"), this);
    m_smilies->setObjectName(QStringLiteral("button_smilies"));
    m_smilies->setToolTip(QStringLiteral("Chatter Sounds"));
    m_smilies->setAccessibleName(QStringLiteral("Smileys"));
    m_smilies->setAccessibleDescription(QStringLiteral("Opens the smiley menu"));
    m_smilies->setGeometry(QRect(QPoint(731, 162), buttonSize));
    buildSmileyMenu();
    connect(m_smilies, &QAbstractButton::clicked, this, &ChatPane::popUpSmileyMenu);

    for (int n = 1; n <= phraseCount; ++n) {
        auto* button = new ImageButton(QStringLiteral("phrase"), this);
        button->setObjectName(QStringLiteral("b_phrase%1").arg(n));
        // Button n sits at y 2 + 18(n - 1): button 1 at 2, button 9 at 146. Being 20 high,
        // neighbours overlap by 2 pixels.
        button->setGeometry(QRect(QPoint(2, 2 + 18 * (n - 1)), buttonSize));
        connect(button, &QAbstractButton::clicked, this, [this, n] { sendPhrase(n); });
        m_phraseButtons[n - 1] = button;
        // Needs the button stored just above, since setPhrase sets its tooltip and name.
        setPhrase(n, defaultPhrase(n));
    }

    m_soundButton = new ImageButton(QStringLiteral("sounds"), this);
    m_soundButton->setObjectName(QStringLiteral("b_phrase10"));
    m_soundButton->setToolTip(QStringLiteral("/me waves \"Good-Bye\""));
    m_soundButton->setAccessibleName(QStringLiteral("Chatter Sounds"));
    m_soundButton->setAccessibleDescription(QStringLiteral("Opens the chatter-sound menu"));
    // At y 164 and 20 high it covers rows 164 to 183 of the pane's 185.
    m_soundButton->setGeometry(QRect(QPoint(2, 164), buttonSize));
    // clicked comes with the release of the mouse button over the button.
    connect(m_soundButton, &QAbstractButton::clicked, this,
            [this] { emit soundMenuRequested(lowerRightOf(m_soundButton)); });
}

void ChatPane::buildSmileyMenu() {
    m_smileyMenu = new QMenu(this);
    m_smileyMenu->setObjectName(QStringLiteral("popup_smilies"));
    for (int image = 0; image < ChatLog::smileyCount; ++image) {
        // Image 0 gets code 10 and image 17 gets code 27, the codes the log turns back into
        // smileys.
        const QString code = QString::number(image + ChatLog::firstSmileyCode);
        // Drawn at the pane's pixel ratio as it is when the menu is built.
        const QPixmap picture = Artwork::pixmap(QStringLiteral("smiley") + code, SmileyObject::size,
                                                devicePixelRatioF());
        QAction* action = m_smileyMenu->addAction(QIcon(picture), QStringLiteral(":)#") + code);
        connect(action, &QAction::triggered, this, [this, code] {
            // The code lands at the end of the entry with the placeholder gone, and the focus
            // returns so typing goes on.
            m_entry->appendText(QStringLiteral(":)#") + code);
            m_entry->setFocus();
        });
    }
}

void ChatPane::popUpSmileyMenu() {
    m_smileyMenu->popup(lowerRightOf(m_smilies));
}

QPoint ChatPane::lowerRightOf(const QWidget* widget) const {
    // Maps the widget's bottom-right corner to screen coordinates; both the smiley menu and the
    // sound menu open there.
    return widget->mapToGlobal(QPoint(widget->width(), widget->height()));
}

void ChatPane::setIdentitySource(IdentitySource source) {
    // Replaces the default source, which reports player 0, not logged in.
    m_identity = std::move(source);
}

void ChatPane::setChatColour(quint32 colour) {
    m_chatColour = colour;
    m_entry->setTextColour(colour);
}

QString ChatPane::defaultPhrase(int n) {
    // Out-of-range numbers give an empty string, as phrase() does.
    if (n < 1 || n > phraseCount) {
        return QString();
    }
    return QLatin1String(defaultPhrases[n - 1]);
}

void ChatPane::setPhrase(int n, const QString& phrase) {
    if (n >= 1 && n <= phraseCount) {
        m_phrases[n - 1] = phrase;
        setPlainToolTip(m_phraseButtons[n - 1], phrase);
        m_phraseButtons[n - 1]->setAccessibleName(phrase);
    }
}

QString ChatPane::phrase(int n) const {
    if (n < 1 || n > phraseCount) {
        return QString();
    }
    return m_phrases[n - 1];
}

bool ChatPane::scrollChatOff() const {
    return m_view->scrollChatOff();
}

void ChatPane::setScrollChatOff(bool off) {
    m_view->setScrollChatOff(off);
}

void ChatPane::clearMainChat() {
    // The view empties its document when the log signals cleared.
    m_log.clear();
    m_entry->setFocus();
}

void ChatPane::sendEntry(const QString& text) {
    // Asked at each Enter, so a login or a new player number takes effect on the next line.
    const Identity me = m_identity();
    const ChatSend::EntryOutcome outcome =
        ChatSend::entryRequest(text, me.loggedIn, me.number, m_chatColour);
    if (outcome.message) {
        emit sendRequested(*outcome.message);
    }
    // Independent of the message: an unknown "/" command clears the entry and sends nothing.
    if (outcome.clearEntry) {
        m_entry->clear();
    }
}

void ChatPane::sendPhrase(int n) {
    // Phrases need no login; the cool-down keeps a player from flooding the chat with them.
    if (!m_phraseGuard.tryUse()) {
        return;
    }
    // Reads the phrase at click time, so setPhrase takes effect on the next click; before any
    // identity source is set, the request carries player 0.
    emit sendRequested(ChatSend::phraseMessage(m_identity().number, phrase(n)));
}
