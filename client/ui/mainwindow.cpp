// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/mainwindow.h"

#include "chat/ui/chatentry.h"
#include "chat/ui/chatpane.h"
#include "client/ui/boardview.h"
#include "client/ui/chattersoundmenu.h"
#include "client/ui/confirmation.h"
#include "client/ui/cursorblinktimeout.h"
#include "client/ui/eventlog.h"
#include "client/ui/mainmenus.h"
#include "client/ui/optionscontroller.h"
#include "client/ui/seatmenu.h"
#include "net/sockexception.h"
#include "protocol/fieldreader.h"
#include "sounds/effectplayer.h"
#include "sounds/soundboard.h"
#include "widgets/tiledbackground.h"
#include "windows/aboutwindow.h"
#include "windows/downloadwindow.h"
#include "windows/gamestartwindow.h"
#include "windows/helpwindow.h"
#include "windows/hostjoindialog.h"
#include "windows/makerlink.h"
#include "windows/phraseeditor.h"
#include "windows/plaintext.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

namespace {

constexpr QSize clientArea{767, 544};
// The board panel and a margin of 4 pixels always fit; the window may grow beyond the client area,
// where the background goes on.
constexpr QSize minimumClientArea{766, 544};
// The conversion box quotes at most this much of a field, as the host's log does.
constexpr qsizetype shownFieldLength = 80;
// The window's client area, sized at first for the board and the chat.
class ClientArea : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return clientArea; }
};

// A field from the host as the conversion box quotes it: on one line and cut to a length that
// keeps the box small, whatever the host sent.
QString shownField(const QString& field) {
    QString shown = field.left(shownFieldLength);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return field.size() > shownFieldLength ? shown + QLatin1String("...") : shown;
}

} // namespace

MainWindow::MainWindow(StartPlan plan, QString port, QString settingsPath, QWidget* parent)
    : QMainWindow(parent), m_plan(std::move(plan)) {
    setObjectName(QStringLiteral("Tchat"));
    setWindowTitle(QStringLiteral("Zorbles by Vorn77 Software"));
    auto* central = new ClientArea(this);
    tileBackground(central);
    central->setMinimumSize(minimumClientArea);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    central->setFont(font);
    setCentralWidget(central);

    m_board = new BoardView(central);
    m_chat = new ChatPane(m_models.chat(), {}, m_board);
    m_chat->setGeometry(0, 355, 762, 185);
    m_chat->setIdentitySource([this] {
        return ChatPane::Identity{m_state.myPlayer(), m_state.loggedIn()};
    });
    m_state.setPlayerName(m_plan.playerName);
    m_options = new OptionsController(*this, m_models.chat().style(ChatLog::systemSlot).pointSize,
                                      std::move(settingsPath), this);
    connect(m_options, &OptionsController::settingsChanged, this, &MainWindow::applyChatSettings);
    connect(m_options, &OptionsController::writeFailed, this, &MainWindow::showError);

    m_menus = new MainMenus(*menuBar(), {m_state, m_game, *m_chat, *m_options}, this);
    // The bot plays on the hosting computer: its options mean nothing in a joiner's window.
    m_options->setHostOptionsEnabled(m_plan.mode == StartPlan::Mode::Solo ||
                                     m_plan.mode == StartPlan::Mode::Host);
    m_connection = new ConnectionController(*this, m_session, m_state, m_models.chat(), m_plan,
                                            std::move(port), this);
    resize(sizeHint());
    connectClient();
    connectGame();
    connectSounds();
    new CursorBlinkTimeout(this);
    new EventLog(m_state, m_game, m_models.chat(), this);
}

void MainWindow::setCompanions(const CompanionWindows& companions, HostStarter startHost) {
    m_companions = companions;
    m_menus->setCompanions(companions);
    m_connection->setHostStarter(std::move(startHost));
    connectCompanions();
}

void MainWindow::connectCompanions() {
    const CompanionWindows& with = m_companions;
    if (with.spyList) {
        connect(with.spyList, &SpyListWindow::removeRequested, this, &MainWindow::removePlayer);
        connect(&m_state, &ClientState::spiesChanged, with.spyList,
                [this] { m_companions.spyList->setEntries(m_state.spyEntries()); });
    }
    if (with.gameStart) {
        // The window opens below the banner, which tells the last game's winner.
        connect(&m_game, &GameModel::startWindowRequested, this, [this] {
            GameStartWindow* start = m_companions.gameStart;
            start->adjustSize();
            start->move(m_board->placeBelowBanner(start->frameGeometry().size()));
            showCompanion(start);
        });
        connect(with.gameStart, &GameStartWindow::startRequested, &m_game, &GameModel::startGame);
        connect(with.gameStart, &GameStartWindow::startRequested, m_options,
                &OptionsController::playToScoreChosen);
        m_options->setGameStartWindow(with.gameStart);
    }
    if (with.phrases) {
        connect(with.phrases, &PhraseEditor::phrasesEdited, this, [this](const QStringList& texts) {
            for (int n = 1; n <= phraseCount; ++n) {
                m_chat->setPhrase(n, texts.value(n - 1));
            }
            // A failed write leaves the editor open with the texts, as the player left them.
            if (!m_options->savePhrases(texts)) {
                m_companions.phrases->openWith(texts);
            }
        });
    }
    if (with.download) {
        connect(with.download, &DownloadWindow::endGameRequested, this,
                &MainWindow::endWithoutAsking);
        connect(with.download, &DownloadWindow::hostOrJoinRequested, this,
                [this] { showCompanion(m_companions.hostJoin); });
    }
    if (with.tally) {
        // Only a game the player sat in is recorded, against the opponents on the seats now.
        connect(&m_game, &GameModel::gameRecorded, with.tally,
                [this](bool won, const QString& winner) {
                    m_companions.tally->addGame(won, winner, m_state.seatedOpponents());
                });
        connect(with.tally, &TallyListWindow::countFailed, this, &MainWindow::showConversionError);
    }
    if (with.help && with.about) {
        connect(with.help, &HelpWindow::aboutRequested, this,
                [this] { showCompanion(m_companions.about); });
    }
}

void MainWindow::connectClient() {
    NoticeDispatcher& dispatcher = m_models.dispatcher();
    connect(&m_session, &ClientSession::noticeReceived, &dispatcher, &NoticeDispatcher::dispatch);
    connect(m_connection, &ConnectionController::hosting, this, &MainWindow::offerHostRights);
    connect(m_connection, &ConnectionController::endRequested, this, &MainWindow::endWithoutAsking);
    connect(m_connection, &ConnectionController::playSoloRequested, this, [this] {
        emit playSoloRequested();
        endWithoutAsking();
    });
    connect(m_connection, &ConnectionController::hostOrJoinRequested, this,
            &MainWindow::offerHostOrJoin);
    connect(&m_state, &ClientState::requestToSend, &m_session, &ClientSession::send);
    connect(m_chat, &ChatPane::sendRequested, &m_session, &ClientSession::send);
    connect(&dispatcher, &NoticeDispatcher::gameFull, this, &MainWindow::showGameFull);
    connect(&dispatcher, &NoticeDispatcher::conversionError, this,
            &MainWindow::showConversionError);
    connect(&m_state, &ClientState::loggedInAs, this, &MainWindow::offerHostRights);
    // The stored settings apply from the moment this client is connected under its number.
    connect(&m_state, &ClientState::ownEntryArrived, this, [this] {
        if (!m_options->loaded()) {
            m_options->load();
        }
    });
}

void MainWindow::connectGame() {
    connect(&m_game, &GameModel::boardChanged, this,
            [this] { m_board->showPicture(m_game.board()); });
    const auto applyShowPlayable = [this] {
        m_board->setShowPlayable(m_options->settings().showPlayable);
        m_board->showPicture(m_game.board());
    };
    applyShowPlayable();
    connect(m_options, &OptionsController::settingsChanged, this, applyShowPlayable);
    connect(&m_game, &GameModel::requestToSend, &m_session, &ClientSession::send);
    connect(&m_game, &GameModel::gameOver, this, [this] {
        if (m_leaveBox) {
            m_leaveBox->reject();
        }
    });
    connect(&m_game, &GameModel::notConnected, this, [this] {
        QMessageBox* box = plainMessageBox(QMessageBox::Information, windowTitle(),
                                           QStringLiteral("You are not connected"), this);
        box->setObjectName(QStringLiteral("notConnectedBox"));
        box->open();
    });
    connect(m_board, &BoardView::rollClicked, &m_game, &GameModel::rollClick);
    connect(m_board, &BoardView::zorbleClicked, &m_game, &GameModel::zorbleClick);
    connect(m_board, &BoardView::endTurnClicked, &m_game, &GameModel::endTurnClick);
    connect(m_board, &BoardView::undoClicked, &m_game, &GameModel::undoClick);
    connect(m_board, &BoardView::startClicked, &m_game, &GameModel::startClick);
    connect(m_board, &BoardView::logoClicked, this, [] { openMakerAddress(); });
    connect(m_chat, &ChatPane::leaveRequested, m_board,
            [this] { m_board->setFocus(Qt::OtherFocusReason); });
    auto* seatMenu = new SeatMenu(m_state, this);
    connect(m_board, &BoardView::seatMenuRequested, seatMenu, &SeatMenu::popUp);
    connect(m_menus, &MainMenus::hostOrJoinRequested, this, &MainWindow::offerHostOrJoin);
    // The keyboard goes to the board when the player is to act, unless he is typing a line.
    connect(&m_game, &GameModel::playerToAct, this, [this] {
        if (!m_chat->entry()->holdsText()) {
            m_board->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(seatMenu, &SeatMenu::removeRequested, this, &MainWindow::removePlayer);
}

// Game sounds follow the game model and arrivals; chatter sounds come relayed from the host and go
// out from the chatter-sound menu on the tenth phrase button.
void MainWindow::connectSounds() {
    auto* player = new EffectPlayer(this);
    m_soundPlayer = player;
    m_sounds = new SoundBoard(
        *m_soundPlayer,
        [this](int seat) { return validSeat(seat) ? m_state.seatCaption(seat) : QString(); }, this);
    const auto applySwitches = [this] {
        const GameSettings& settings = m_options->settings();
        m_sounds->setSwitches({settings.gameSounds, settings.chatterSounds,
                               settings.turnSound == GameSettings::TurnSound::New});
    };
    applySwitches();
    connect(m_options, &OptionsController::settingsChanged, this, applySwitches);
    connect(&m_game, &GameModel::soundRequested, m_sounds, &SoundBoard::gameSound);
    connect(&m_state, &ClientState::playersEntered, m_sounds, &SoundBoard::playerEntered);
    connect(m_sounds, &SoundBoard::systemLine, &m_models.chat(), &ChatLog::addSystemLine);
    connect(&m_models.dispatcher(), &NoticeDispatcher::chatterSoundRelayed, m_sounds,
            &SoundBoard::chatterSound);
    auto* menu = new ChatterSoundMenu(this);
    connect(m_chat, &ChatPane::soundMenuRequested, menu,
            [menu](const QPoint& at) { menu->popup(at); });
    connect(menu, &ChatterSoundMenu::chosen, &m_state, &ClientState::sendChatterSound);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_askBeforeLeaving && m_game.gameRunning()) {
        event->ignore();
        askBeforeLeaving([this] { endWithoutAsking(); });
        return;
    }
    m_connection->windowEnds();
    m_options->windowClosing();
    QMainWindow::closeEvent(event);
}

// One question at a time; it goes away by itself when the game ends. A host's leaving ends the
// game for everyone, and the question says so.
void MainWindow::askBeforeLeaving(std::function<void()> leave) {
    if (m_leaveBox) {
        m_leaveBox->activateWindow();
        return;
    }
    const QString question =
        m_state.isHost() ? QStringLiteral("Leave the game in progress? Leaving ends the game for "
                                          "everyone connected.")
                         : QStringLiteral("Leave the game in progress?");
    m_leaveBox = confirmThen(this, QStringLiteral("confirmLeaveBox"), question, std::move(leave));
}

// Another game may be hosted or joined from any window; while a game runs, leaving it is asked
// first.
void MainWindow::offerHostOrJoin() {
    if (!m_game.gameRunning()) {
        showCompanion(m_companions.hostJoin);
        return;
    }
    askBeforeLeaving([this] { showCompanion(m_companions.hostJoin); });
}

void MainWindow::endWithoutAsking() {
    m_askBeforeLeaving = false;
    close();
}

// The question names a player and acts on that player alone: it closes with nothing done when he
// leaves, so that Yes never removes whoever holds his number next.
void MainWindow::removePlayer(int playerNumber) {
    if (!m_game.gameRunning()) {
        m_state.removeFromGame(playerNumber);
        return;
    }
    if (m_removeBox) {
        m_removeBox->reject();
    }
    const QString name = m_state.nameOf(playerNumber);
    m_removeBox = confirmThen(this, QStringLiteral("confirmRemoveBox"),
                              QStringLiteral("Remove %1 from the game?").arg(name),
                              [this, playerNumber, name] {
                                  if (m_state.nameOf(playerNumber) == name) {
                                      m_state.removeFromGame(playerNumber);
                                  }
                              });
    connect(&m_state, &ClientState::playerLeft, m_removeBox,
            [box = m_removeBox, playerNumber](int number) {
                if (number == playerNumber) {
                    box->reject();
                }
            });
}

// The chat follows the options: its text size and colour, and the stored phrases (a button whose
// phrase is not stored keeps the one it shows).
void MainWindow::applyChatSettings() {
    const GameSettings& settings = m_options->settings();
    m_models.chat().setTextSize(settings.textSize);
    m_chat->setChatColour(settings.textColour);
    for (int n = 1; n <= phraseCount; ++n) {
        if (!settings.phrases[n - 1].isEmpty()) {
            m_chat->setPhrase(n, settings.phrases[n - 1]);
        }
    }
}

const GameSettings& MainWindow::settings() const {
    return m_options->settings();
}

void MainWindow::showError(const QString& text) {
    QMessageBox* box = plainMessageBox(QMessageBox::Critical, windowTitle(), text, this);
    box->setObjectName(QStringLiteral("settingsErrorBox"));
    box->open();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_started) {
        m_started = true;
        // Typing goes to the chat from the start.
        m_chat->entry()->setFocus();
        if (m_plan.mode == StartPlan::Mode::Solo && m_companions.download) {
            m_companions.download->show();
        }
        m_connection->start();
    }
}

// The start button, "Start Game" and "Remove From Game" go with host rights.
void MainWindow::offerHostRights() {
    if (!m_state.hasHostRights()) {
        return;
    }
    m_game.offerStart();
    m_menus->enableStartGame();
    if (m_companions.spyList) {
        m_companions.spyList->setRemoveEnabled(true);
    }
}

// One box at a time: a host that keeps sending fields that do not convert must not pile up
// boxes, so a later error replaces the text of the box still open.
void MainWindow::showConversionError(const QString& field) {
    if (!m_errorBox) {
        m_errorBox = plainMessageBox(QMessageBox::Critical, windowTitle(), QString(), this);
        m_errorBox->setObjectName(QStringLiteral("conversionErrorBox"));
    }
    m_errorBox->setText(conversionErrorText(shownField(field)));
    m_errorBox->open();
}

// The program ends when the box is dismissed; a host that repeats the notice gets no more boxes.
void MainWindow::showGameFull() {
    if (m_gameFullBox) {
        return;
    }
    m_gameFullBox = plainMessageBox(QMessageBox::Information, windowTitle(),
                                    QStringLiteral("Game is full"), this);
    m_gameFullBox->setObjectName(QStringLiteral("gameFullBox"));
    // The host closes the connection after this notice; this box tells the end.
    m_connection->windowEnds();
    connect(m_gameFullBox, &QMessageBox::finished, this, &MainWindow::endWithoutAsking);
    m_gameFullBox->open();
}
