// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/downloadwindow.h"

#include "lobby/lobbydownload.h"
#include "resources/artwork.h"
#include "windows/plaintext.h"
#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// One size both fixes the widget and is asked of Artwork::pixmap, so picture and widget match.
constexpr QSize pictureSize(420, 230);

// The empty game room with "IS CLOSED" over it, drawn again at the screen's pixel ratio if the
// window moves.
class LobbyPicture : public QWidget {
public:
    // The label sits in this widget's own layout, centred both ways over the picture that
    // paintEvent draws beneath it.
    explicit LobbyPicture(QWidget* parent) : QWidget(parent) {
        setFixedSize(pictureSize);
        auto* closed = new QLabel(QStringLiteral("IS CLOSED"), this);
        closed->setObjectName(QStringLiteral("label_closed"));
        QFont font = closed->font();
        font.setPixelSize(44);
        font.setBold(true);
        closed->setFont(font);
        // Alpha 170 of 255 makes the dark backing about two-thirds opaque, so the red text reads
        // over any part of the picture.
        closed->setStyleSheet(
            QStringLiteral("color: #FF4A3D; background: rgba(20, 12, 6, 170); padding: 2px 18px; "
                           "border: 2px solid #FF4A3D; border-radius: 8px;"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(closed, 0, Qt::AlignCenter);
    }

protected:
    // Children paint after their parent, so the label always lands on top of this pixmap.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(
            0, 0, Artwork::pixmap(QStringLiteral("lobby"), pictureSize, devicePixelRatioF()));
    }
};

// A panel of the window: a light card over the wood, so that its text reads well.
QFrame* makePanel(const QString& objectName, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    // The #objectName selector keeps the style to this frame alone; a bare QFrame selector would
    // also style every QLabel inside, since QLabel derives from QFrame.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: #F4E8CC; border: 1px solid "
                                        "#5A3A20; border-radius: 6px; }")
                             .arg(objectName));
    return panel;
}

QLabel* makeText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

DownloadWindow::DownloadWindow(LobbyDownload& download, QWidget* parent)
    : QDialog(parent), m_download(download) {
    setObjectName(QStringLiteral("Tdownload"));
    setWindowTitle(QStringLiteral("Download The Vorn77 Lobby"));
    // setWindowFlags replaces the dialog's flags rather than adding to them; stays-on-top keeps
    // the window above the game's other windows.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // Width budget: 724 minus 20 of outer margins, 10 of spacing and the download panel's minimum
    // of 444 (the 420-wide picture plus two 12-pixel margins) leaves about 250 pixels for the
    // choices column.
    setFixedSize(724, 500);
    tileBackground(this);
    setFont(windowFont());

    auto* choices = new QVBoxLayout;
    choices->setSpacing(10);
    choices->addWidget(makeSoloPanel());
    choices->addWidget(makeLobbyPanel());
    choices->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(makeDownloadPanel());
    layout->addLayout(choices);

    // The progress and error lines carry what the server and the system said.
    showLabelsAsPlainText(this);
    // These connections need the labels and buttons made by the panel builders above, so they must
    // follow them; the labels' first text was copied from the download when they were made.
    connect(&m_download, &LobbyDownload::infoTextChanged, m_infoLabel, &QLabel::setText);
    connect(&m_download, &LobbyDownload::phaseTextChanged, m_phaseLabel, &QLabel::setText);
    connect(&m_download, &LobbyDownload::runningChanged, this, [this](bool running) {
        // Exactly one of the two buttons is enabled, following the download's running state.
        m_getButton->setEnabled(!running);
        m_abortButton->setEnabled(running);
    });
    connect(&m_download, &LobbyDownload::errorMessage, this, &DownloadWindow::showMessage);
    // Signal to signal: the window only forwards the download's request to end the game to whoever
    // listens to the window.
    connect(&m_download, &LobbyDownload::endGameRequested, this, &DownloadWindow::endGameRequested);
    // The player who closes the window has chosen the solo game: an installer must not start
    // later and end that game.
    connect(this, &QDialog::finished, this, [this] {
        // Stops only a running download; closing an idle window calls nothing on it.
        if (m_download.running()) {
            m_download.stop();
        }
    });
}

QWidget* DownloadWindow::makeDownloadPanel() {
    QFrame* panel = makePanel(QStringLiteral("panel_download"), this);
    auto* line = makeText(QStringLiteral("Download The Vorn77 Lobby Now to play this  and other "
                                         "exciting games online with other players! "),
                          panel);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);

    m_getButton =
        new QPushButton(QStringLiteral("Download And Install The Vorn77 Lobby Now"), panel);
    m_getButton->setObjectName(QStringLiteral("getbutton"));
    m_getButton->setAutoDefault(false);
    // The download may already be running when the window is built, and runningChanged reports
    // only later changes, so both buttons start from running().
    m_getButton->setEnabled(!m_download.running());
    connect(m_getButton, &QPushButton::clicked, &m_download, &LobbyDownload::start);

    m_abortButton = new QPushButton(QStringLiteral("Stop Download"), panel);
    m_abortButton->setObjectName(QStringLiteral("abortbutton"));
    m_abortButton->setAutoDefault(false);
    m_abortButton->setEnabled(m_download.running());
    connect(m_abortButton, &QPushButton::clicked, &m_download, &LobbyDownload::stop);

    // Seeded with the current texts for the same reason; the signals then keep them up to date.
    m_infoLabel = new QLabel(m_download.infoText(), panel);
    m_infoLabel->setObjectName(QStringLiteral("infolabel"));
    m_phaseLabel = new QLabel(m_download.phaseText(), panel);
    m_phaseLabel->setObjectName(QStringLiteral("infolabel3"));

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(new LobbyPicture(panel), 0, Qt::AlignHCenter);
    layout->addWidget(line);
    layout->addWidget(m_getButton);
    layout->addWidget(m_abortButton);
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_phaseLabel);
    layout->addStretch();
    return panel;
}

QWidget* DownloadWindow::makeSoloPanel() {
    QFrame* panel = makePanel(QStringLiteral("panel_solo"), this);
    auto* solo = new QPushButton(QStringLiteral("Play Solo Game"), panel);
    solo->setObjectName(QStringLiteral("button_solo"));
    // The only default button, so Return picks the solo game; every other button here has
    // autoDefault off, so focus never moves the default away.
    solo->setDefault(true);
    // Closing is the solo choice: it ends the dialog, and the finished handler set in the
    // constructor stops any running download.
    connect(solo, &QPushButton::clicked, this, &QDialog::close);
    auto* note = makeText(QStringLiteral("Note: Even if you are playing offline, you will need to "
                                         "configure your FIREWALL to allow the game to access the "
                                         "internet components."),
                          panel);
    note->setObjectName(QStringLiteral("label_firewall"));
    note->setStyleSheet(QStringLiteral("color: #C00000;"));

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(makeText(QStringLiteral("To proceed to the game without the ability to play "
                                              "against others click the button below."),
                               panel));
    layout->addWidget(solo);
    layout->addWidget(note);
    return panel;
}

QWidget* DownloadWindow::makeLobbyPanel() {
    QFrame* panel = makePanel(QStringLiteral("panel_lobby"), this);
    auto* others = new QPushButton(QStringLiteral("Play with Others"), panel);
    others->setObjectName(QStringLiteral("button_others"));
    others->setAutoDefault(false);
    connect(others, &QPushButton::clicked, &m_download, &LobbyDownload::playWithOthers);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(makeText(
        QStringLiteral("If you already have The Vorn77 Lobby and you wish to play with others then "
                       "click the button below to close this game and open The Vorn77 Lobby."),
        panel));
    layout->addWidget(others);
    return panel;
}

// Centred on the desktop the first time it shows, wherever the main window stands.
void DownloadWindow::showEvent(QShowEvent* event) {
    // Base handler first; screen() can be null, and then placement waits for a later show.
    QDialog::showEvent(event);
    if (!m_placed && screen()) {
        // Set only once a screen is known, so later shows keep wherever the player moved the
        // window.
        m_placed = true;
        QRect frame = frameGeometry();
        // Centring the frame, not the client area, centres what the player sees; a 724x500 window
        // whose frame adds a 30-pixel title bar, on an available area of 1920x1040 at the origin,
        // gets its top-left at (598, 255).
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
}

void DownloadWindow::showMessage(const QString& text) {
    // open() shows the box window-modal and returns at once, so the download keeps reporting while
    // the message is up.
    QMessageBox* box = plainMessageBox(QMessageBox::Information, windowTitle(), text, this);
    box->setObjectName(QStringLiteral("lobbyMessageBox"));
    // Without the lobby a player can still host or join a game from here.
    if (text == QLatin1String(lobbyMissingText)) {
        QPushButton* hostOrJoin =
            box->addButton(QStringLiteral("Host or Join a Game..."), QMessageBox::ActionRole);
        hostOrJoin->setObjectName(QStringLiteral("button_hostorjoin"));
        connect(hostOrJoin, &QPushButton::clicked, this, [this] {
            // Closing first runs the finished handler, stopping any running download, before the
            // owners react to the host-or-join request.
            close();
            emit hostOrJoinRequested();
        });
        // With two buttons the box needs telling which one its close box and Escape press.
        box->setEscapeButton(QMessageBox::Ok);
    }
    box->open();
}
