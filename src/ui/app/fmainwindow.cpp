/*
 * Shows the inpatient list of brw_IpdList through a DatasetModel, with a filter panel above it and
 * a legend, status bar and tray icon around it. Tf_Main (app.f_Main) holds the list's filters and
 * state. Each widget forwards what the user does to it, and refresh() copies its state back into
 * every widget: whenever it signals changed, after each model reset, and once at construction.
 * Selection runs both ways: a row picked in the grid moves the dataset's current row, and a move
 * of the dataset selects and scrolls the grid, with m_syncing keeping either from echoing the
 * other. The constructor also creates the program's other windows and registers them with the
 * dialogs.
 */
#include "ui/app/fmainwindow.h"

#include "app/application.h"
#include "app/filingdeadline.h"
#include "base/datetext.h"
#include "data/datasetmodel.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/uidialogs.h"
#include "ui/base/windowhelpers.h"
#include "ui/documents/companionpages.h"
#include "ui/documents/freportwindow.h"
#include "ui/medication/fbrwicdwindow.h"
#include "ui/medication/fchargeswindow.h"
#include "ui/medication/fdoctororderwindow.h"
#include "ui/medication/medicationwindows.h"
#include "ui/summary/frfawindow.h"
#include "ui/summary/funpostremarkswindow.h"
#include "ui/update/fchangelogswindow.h"
#include "ui/users/fchangepasswordwindow.h"
#include "ui/users/floginwindow.h"
#include "ui/users/fuserstempwindow.h"
#include "ui/users/fuserswindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kelvor {

namespace {

// The "POSTED" column's icons: a green tick for posted, a grey ring for
// draft and empty.
QIcon postedIcon(bool posted) {
    // A transparent 16 by 16 pixmap, so the cell's background shows around the mark.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (posted) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawEllipse(1, 1, 14, 14);
        // The tick's three points lie inside the 14-pixel disc, drawn as a 2-pixel white stroke.
        QPainterPath tick;
        tick.moveTo(4.5, 8.5);
        tick.lineTo(7, 11);
        tick.lineTo(11.5, 5);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        // The ring is inset one pixel more than the disc, so its 2-pixel pen stays within the
        // pixmap (1 to 15).
        p.setPen(QPen(QColor(150, 150, 150), 2));
        p.drawEllipse(2, 2, 12, 12);
    }
    return QIcon(pixmap);
}

// The tray icon: a blue disc with an upward arrow, a build to update to.
QIcon updateIcon() {
    // The tray works at 32 by 32, twice the size of the grid's icons.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 170));
    p.drawEllipse(1, 1, 30, 30);
    // The arrow's head spans x 7 to 25 from y 6 down to 16, and its shaft is 7 pixels wide (12.5
    // to 19.5) down to y 25.
    QPainterPath arrow;
    arrow.moveTo(16, 6);
    arrow.lineTo(25, 16);
    arrow.lineTo(19.5, 16);
    arrow.lineTo(19.5, 25);
    arrow.lineTo(12.5, 25);
    arrow.lineTo(12.5, 16);
    arrow.lineTo(7, 16);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return QIcon(pixmap);
}

// A fixed 16 by 16 square filled with `colour`, given as its #rrggbb name in the style sheet, with
// a grey border so the white swatch is visible.
QLabel* swatch(const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(16, 16);
    label->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #808080;").arg(colour.name()));
    return label;
}

// Vertical grid lines only. (A style sheet on the items would hide the
// patient name's status colour.)
class VerticalLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first and the line drawn over its right edge. save/restore keeps the
        // pen from carrying over to the next cell.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// A grid whose rows grow to fit their wrapped text, measured as they come
// into view: sizing every row to its contents lays out the text of the whole
// list (tens of thousands of stays) on every refresh.
class WrappedRowsView : public QTableView {
public:
    using QTableView::QTableView;

    // Every change to the rows or the column widths throws away all measurements and measures
    // again.
    void setModel(QAbstractItemModel* model) override {
        QTableView::setModel(model);
        connect(model, &QAbstractItemModel::modelReset, this, &WrappedRowsView::remeasure);
        connect(model, &QAbstractItemModel::layoutChanged, this, &WrappedRowsView::remeasure);
        connect(model, &QAbstractItemModel::rowsInserted, this, &WrappedRowsView::remeasure);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &WrappedRowsView::remeasure);
        // The wrapping follows the columns' widths.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                &WrappedRowsView::remeasure);
    }

    // The rows around the target are measured first, so that the scroll
    // position is computed with their real heights.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        // Upward and downward from the target, each until a viewport's height is filled.
        if (index.isValid()) {
            measure(index.row(), -1);
            measure(index.row(), 1);
        }
        QTableView::scrollTo(index, hint);
    }

protected:
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        // rowAt(0) is -1 when no row is at the top, which is clamped to row 0.
        measure(std::max(0, rowAt(0)), 1);
    }

    void resizeEvent(QResizeEvent* event) override {
        // A taller viewport can expose rows not yet measured.
        QTableView::resizeEvent(event);
        measure(std::max(0, rowAt(0)), 1);
    }

private:
    // From `row` on, up (-1) or down (1), measures the rows not measured yet
    // until they fill the viewport's height.
    void measure(int row, int direction) {
        // Without a model there are no rows. resize keeps the flags already set and marks new rows
        // unmeasured.
        const int rows = model() ? model()->rowCount() : 0;
        m_measured.resize(rows, false);
        const int height = viewport()->height();
        // For example, a 300-pixel viewport with 30-pixel rows measures about ten rows. The loop
        // also stops at the first or last row.
        for (int filled = 0; row >= 0 && row < rows && filled < height; row += direction) {
            if (!m_measured[row]) {
                m_measured[row] = true;
                resizeRowToContents(row);
            }
            // Rows measured earlier still count toward the filled height, so the loop stops once
            // the viewport is covered and measures no more.
            filled += rowHeight(row);
        }
    }

    void remeasure() {
        // Called only through the model's signals, so a model is set. assign clears every flag,
        // since the rows or widths may all have changed.
        const int rows = model()->rowCount();
        m_measured.assign(rows, false);
        // The last rows decide how far the scroll bar reaches.
        measure(rows - 1, -1);
        measure(std::max(0, rowAt(0)), 1);
    }

    std::vector<bool> m_measured;
};

} // namespace

// The windows are created before the widgets, so that each is registered with the dialogs under
// its ModalWindow key before anything can ask for one.
MainWindow::MainWindow(Application& app, UiDialogs& dialogs)
    : m_app(app)
    , m_dialogs(dialogs) {
    setObjectName(QStringLiteral("f_Main"));
    // The windows that follow the main window, in the program's order.
    m_changePassword = new ChangePasswordWindow(app.f_ChangePassword, dialogs, this);
    m_login = new LoginWindow(app.f_Login, dialogs, this);
    dialogs.setParentWindow(this);
    dialogs.registerWindow(ModalWindow::ChangePassword, m_changePassword);
    dialogs.registerWindow(ModalWindow::Login, m_login);
    m_usersWindow = new UsersWindow(app.f_Users, app.dm_1.userData.qry_User, dialogs, this);
    // The credentials window's parent is the users window, not the main window.
    m_credentials = new UserTempWindow(app.f_UserTemp, app.dm_1.userData.brw_Physicians, dialogs,
                                       m_usersWindow);
    dialogs.registerWindow(ModalWindow::UserTemp, m_credentials);
    m_unpostRemarks = new UnpostRemarksWindow(app.f_UnpostRemarks, this);
    dialogs.registerWindow(ModalWindow::UnpostRemarks, m_unpostRemarks);
    m_doctorOrder = new DoctorOrderWindow(app.f_DoctorOrder, dialogs, this);
    dialogs.registerWindow(ModalWindow::DoctorOrder, m_doctorOrder);
    m_icdBrowser = new BrwIcdWindow(app.f_brwICD, dialogs, this);
    dialogs.registerWindow(ModalWindow::BrwICD, m_icdBrowser);
    m_charges = new ChargesWindow(app.f_Charges, this);
    dialogs.registerWindow(ModalWindow::Charges, m_charges);
    m_report = new ReportWindow(app.f_Report, dialogs, this);
    dialogs.registerWindow(ModalWindow::Report, m_report);
    m_editor = new RfaWindow(app.f_RFA, app.dm_1.summaryData.qry_RFA,
                             app.dm_1.summaryData.qry_HospRec, app.dm_1.userData.brw_Kelvor,
                             dialogs, &app.companionDocuments, &app.referrals, this);
    // The medication windows get the editor as their parent.
    registerMedicationWindows(dialogs, app.f_RFA.medicines(), m_editor);
    m_changeLogs = new ChangeLogsWindow(app.f_ChangeLogs, dialogs, this);
    dialogs.registerWindow(ModalWindow::ChangeLogs, m_changeLogs);
    // The Discharge Summary's course goes on page 2 by the lines its memo shows.
    app.f_Report.setCourseLineCount([editor = m_editor](const QString&) {
        // Without companion pages the course takes no lines.
        return editor->companionPages() ? editor->companionPages()->courseInTheWardLines() : 0;
    });
    // Messages go to whichever of these the user last brought up.
    dialogs.addWindow(m_usersWindow);
    dialogs.addWindow(m_editor);

    // The grid takes the stretch between the filter panel and the legend.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(createFilterPanel());
    layout->addWidget(createGrid(), 1);
    layout->addWidget(createLegend());
    setCentralWidget(central);
    createMenus();

    // The two status panels share the bar equally. The update notice stays hidden until a notice
    // arrives with no visible tray icon.
    m_status0 = new QLabel(this);
    m_status1 = new QLabel(this);
    statusBar()->addWidget(m_status0, 1);
    statusBar()->addWidget(m_status1, 1);
    m_updateNotice = new QLabel(this);
    m_updateNotice->setObjectName(QStringLiteral("updateNotice"));
    m_updateNotice->hide();
    statusBar()->addPermanentWidget(m_updateNotice);

    // m_tray stays null where there is no system tray, and refresh and showUpdateNotice check for
    // that.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(updateIcon(), this);
        m_tray->setToolTip(SystemUpdate::balloonTitle());
        connectGuarded(m_dialogs, m_tray, &QSystemTrayIcon::messageClicked, this,
                       [&app] { app.systemUpdate.TrayIcon1BalloonClick(); });
    }
    connectGuarded(m_dialogs, &app.systemUpdate, &SystemUpdate::balloonShown, this,
                   &MainWindow::showUpdateNotice);
    connectGuarded(m_dialogs, &app.systemUpdate, &SystemUpdate::changed, this,
                   &MainWindow::refresh);

    connectGuarded(m_dialogs, &app.f_Main, &Tf_Main::changed, this, &MainWindow::refresh);
    connectGuarded(m_dialogs, &app.f_Main, &Tf_Main::searching, this, &MainWindow::showBusy);
    // Fills the widgets with the logic's initial state before any signal arrives.
    refresh();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::createFilterPanel() {
    Tf_Main& logic = m_app.f_Main;
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);

    // The ids 0 and 1 are the values of listStatus(), which refresh uses to pick the button to
    // check.
    m_radio = new QButtonGroup(panel);
    auto* admitted = new QRadioButton(QStringLiteral("Admitted"), panel);
    auto* discharged = new QRadioButton(QStringLiteral("Discharged"), panel);
    m_radio->addButton(admitted, 0);
    m_radio->addButton(discharged, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(admitted);
    radios->addWidget(discharged);
    grid->addLayout(radios, 0, 0, 1, 2);
    // idClicked comes only from the user, so refresh's setChecked does not send the status back.
    connectGuarded(m_dialogs, m_radio, &QButtonGroup::idClicked, this,
                   [&logic](int id) { logic.setListStatus(id); });

    // Dates typed whole (or picked) are taken when the field is left or
    // Enter is pressed, not at every key.
    m_from = new DateField(panel);
    m_to = new DateField(panel);
    m_from->setObjectName(QStringLiteral("dateFrom"));
    m_to->setObjectName(QStringLiteral("dateTo"));
    m_from->setRequired(true);
    m_to->setRequired(true);
    grid->addWidget(new QLabel(QStringLiteral("Date Admitted"), panel), 1, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(m_to);
    grid->addLayout(dates, 1, 1);
    connectGuarded(m_dialogs, m_from, &DateField::dateEdited, this,
                   [&logic](const QDate& date) { logic.setDateFrom(date); });
    connectGuarded(m_dialogs, m_to, &DateField::dateEdited, this,
                   [&logic](const QDate& date) { logic.setDateTo(date); });

    // The order of the items is the index that setFilterColumn takes and filterColumn() returns.
    // activated is not emitted by refresh's setCurrentIndex.
    m_filter = new QComboBox(panel);
    m_filter->setObjectName(QStringLiteral("filterColumn"));
    m_filter->addItems(
        {QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("HOSPNO")});
    grid->addWidget(new QLabel(QStringLiteral("Filter"), panel), 0, 2);
    grid->addWidget(m_filter, 0, 3);
    connectGuarded(m_dialogs, m_filter, &QComboBox::activated, this,
                   [&logic](int index) { logic.setFilterColumn(index); });

    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("searchText"));
    QAction* searchButton = m_search->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    grid->addWidget(new QLabel(QStringLiteral("Search"), panel), 1, 2);
    grid->addWidget(m_search, 1, 3);
    // textEdited is not emitted by refresh's setText, so only the user's typing reaches the logic.
    connectGuarded(m_dialogs, m_search, &QLineEdit::textEdited, this,
                   [&logic](const QString& text) { logic.setSearchText(text); });
    // The magnifier at the end of the field runs the search on what is typed.
    connectGuarded(m_dialogs, searchButton, &QAction::triggered, this,
                   [&logic] { logic.searchAsTyped(); });
    // Watches Enter and mouse clicks in the search field.
    m_search->installEventFilter(this);

    m_atRiskOnly = new QCheckBox(QStringLiteral("At risk of missing the filing deadline"), panel);
    m_atRiskOnly->setObjectName(QStringLiteral("atRiskOnly"));
    m_atRiskOnly->setToolTip(QStringLiteral(
        "Discharged stays whose clinical summary is not posted, with 10 or fewer days left of "
        "the 60 days to file the claim, or overdue"));
    grid->addWidget(m_atRiskOnly, 2, 0, 1, 4);
    // clicked, unlike toggled, is not emitted by refresh's setChecked.
    connectGuarded(m_dialogs, m_atRiskOnly, &QCheckBox::clicked, this,
                   [&logic](bool checked) { logic.setAtRiskOnly(checked); });

    auto* hint = new QLabel(QStringLiteral("Note: Double click to view patient"), panel);
    hint->setStyleSheet(QStringLiteral("color: red;"));
    // The hint spans both rows of column 4, and the stretch of column 5 keeps the fields at their
    // own widths.
    grid->addWidget(hint, 0, 4, 2, 1);
    grid->setColumnStretch(5, 1);
    return panel;
}

QWidget* MainWindow::createGrid() {
    Tf_Main& logic = m_app.f_Main;
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    Dataset& list = m_app.dm_1.listData.brw_IpdList;
    // Columns 0 to 10 in this order; sizeColumns refers to them by these indices.
    m_model = new DatasetModel(
        list,
        {{QStringLiteral("ID"), QStringLiteral("HOSPREC NO.")},
         {QStringLiteral("CASENO"), QStringLiteral("CASE NO.")},
         {QStringLiteral("PATNAME"), QStringLiteral("PATIENT NAME")},
         {QStringLiteral("ADMISSIONTYPE"), QStringLiteral("ADM. TYPE")},
         {QStringLiteral("DATETIMEADMITTED"), QStringLiteral("DATETIME ADMITTED")},
         {QStringLiteral("DATETIMEDISCHARGED"), QStringLiteral("DATETIME DISCHARGED")},
         {QStringLiteral("ADMITINGDIAGNOSIS"), QStringLiteral("ADMITTING DIAGNOSIS")},
         {QStringLiteral("ATNDGPHYSNAME"), QStringLiteral("ATTENDING PHYSICIAN")},
         {QStringLiteral("DISPOSITION"), QStringLiteral("DISPOSITION")},
         {QStringLiteral("CF4POSTED"), QStringLiteral("POSTED")},
         {QStringLiteral("FILINGDAYSLEFT"), QStringLiteral("DAYS TO FILE")}},
        this);
    m_model->setFormatter([](const QString& field, const QVariant& value) -> QString {
        // A null value shows blank. POSTED shows no text, only the icon of the role hook.
        if (value.isNull() || field == QLatin1String("CF4POSTED"))
            return QString();
        // For example, an ID held as 12345.0 shows as "12345".
        if (field == QLatin1String("ID"))
            return QString::number(value.toDouble(), 'f', 0);
        if (value.typeId() == QMetaType::QDateTime)
            return datetext::dateTime(value.toDateTime());
        return value.toString();
    });
    const QIcon posted = postedIcon(true);
    const QIcon notPosted = postedIcon(false);
    m_model->setRoleHook([posted, notPosted, &logic](const Dataset& data, int row,
                                                     const QString& field, int role) -> QVariant {
        if (role == Qt::TextAlignmentRole) {
            if (field == QLatin1String("ADMISSIONTYPE") || field == QLatin1String("CF4POSTED") ||
                field == QLatin1String("FILINGDAYSLEFT"))
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The days column is coloured only when logic.filingDaysLeft(row) is at risk; otherwise it
        // keeps the grid's colours.
        if (field == QLatin1String("FILINGDAYSLEFT")) {
            if (!filingAtRisk(logic.filingDaysLeft(row)))
                return QVariant();
            if (role == Qt::BackgroundRole)
                return Tf_Main::filingWarningColour();
            if (role == Qt::ForegroundRole)
                return QColor(Qt::white);
            return QVariant();
        }
        if (field != QLatin1String("PATNAME") && field != QLatin1String("CF4POSTED"))
            return QVariant();
        // Both the name's colour and the POSTED icon follow the row's CF4POSTED text.
        const QString status =
            data.valueAt(row, data.fieldIndex(QStringLiteral("CF4POSTED"))).toString();
        if (field == QLatin1String("PATNAME") && role == Qt::BackgroundRole) {
            // An invalid colour leaves the cell its default background.
            const QColor colour = Tf_Main::nameCellColour(status);
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        // White text keeps a posted name readable on its background.
        if (field == QLatin1String("PATNAME") && role == Qt::ForegroundRole && status == "Y")
            return QColor(Qt::white);
        if (field == QLatin1String("CF4POSTED") && role == Qt::DecorationRole)
            return status == QLatin1String("Y") ? posted : notPosted;
        return QVariant();
    });

    m_grid = new WrappedRowsView(box);
    // Tab leaves the list; the arrow keys move within it.
    m_grid->setTabKeyNavigation(false);
    m_grid->setObjectName(QStringLiteral("inpatientList"));
    // Setting the model connects WrappedRowsView's remeasuring to it.
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    m_grid->setShowGrid(false);
    m_grid->setItemDelegate(new VerticalLinesDelegate(m_grid));
    // Runs after setModel, since it reads the header's captions from the model.
    sizeColumns();
    m_grid->verticalHeader()->hide();
    // A right-click shows the grid's actions, Unpost and Release Record Holder, as its menu.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_unpost = new QAction(QStringLiteral("Unpost"), m_grid);
    m_unpost->setObjectName(QStringLiteral("unpost"));
    m_grid->addAction(m_unpost);
    connectGuarded(m_dialogs, m_unpost, &QAction::triggered, this,
                   [&logic] { logic.UnpostExecute(); });
    m_releaseHolder = new QAction(QStringLiteral("Release Record Holder..."), m_grid);
    m_releaseHolder->setObjectName(QStringLiteral("releaseRecordHolder"));
    m_grid->addAction(m_releaseHolder);
    connectGuarded(m_dialogs, m_releaseHolder, &QAction::triggered, this,
                   [&logic] { logic.releaseRecordHolder(); });

    // The model's row is passed on as it stands. Hidden rows keep their numbers, so it still names
    // the same row of the list.
    connectGuarded(m_dialogs, m_grid, &QTableView::doubleClicked, this,
                   [&logic](const QModelIndex& index) { logic.viewPatient(index.row()); });
    // Enter on a row opens it as a double-click does.
    m_grid->installEventFilter(this);
    // A row picked in the grid becomes the dataset's current row, except while refresh or
    // showCurrentRow is moving the selection itself.
    connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this, &list](const QModelIndex& current) {
                       if (!m_syncing && current.isValid() && list.isOpen())
                           list.setRecNo(current.row());
                   });
    // The dataset's moves come back through showCurrentRow, which selects and scrolls to the row.
    connectGuarded(m_dialogs, &list, &Dataset::currentRowChanged, this,
                   &MainWindow::showCurrentRow);
    // After a reset the logic's state is applied again, including which rows are hidden.
    connectGuarded(m_dialogs, m_model, &QAbstractItemModel::modelReset, this, &MainWindow::refresh);

    showEmptyText(m_grid, QStringLiteral("No Data To Display"));

    m_footer = new QLabel(box);
    m_footer->setObjectName(QStringLiteral("footer"));
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
    return box;
}

// Columns of short values are as wide as a typical value or the longest word
// of their caption, which wraps onto a second line; the patient's name, the
// diagnosis and the physician share what is left, and wrap too.
void MainWindow::sizeColumns() {
    QHeaderView* header = m_grid->horizontalHeader();
    // Captions are centred and may wrap onto a second line.
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics captions(bold);
    // Tall enough for two bold caption lines plus 10 pixels, so a wrapped caption is not cut.
    header->setMinimumHeight(2 * captions.lineSpacing() + 10);
    const QFontMetrics values(m_grid->font());
    // A date and time with two-digit day, month, hour and minute, formatted as the grid formats
    // them.
    const QString stamp = datetext::dateTime(QDateTime(QDate(2026, 12, 28), QTime(23, 59)));
    // Column 9's sample is empty, since it shows only an icon, so its width comes from the caption
    // "POSTED" alone. Columns 2, 6 and 7 are not listed and keep Stretch.
    const std::pair<int, QString> typical[] = {
        {0, QStringLiteral("0000000")},
        {1, QStringLiteral("00-000000")},
        {3, QStringLiteral("OPD")},
        {4, stamp},
        {5, stamp},
        {8, QStringLiteral("TRANSFERRED")},
        {9, QStringLiteral("")},
        {10, QStringLiteral("-000")},
    };
    // Every column stretches first; only the listed ones are then given a fixed, user-adjustable
    // width.
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (const auto& [column, value] : typical) {
        // For example, for column 4 the width is the largest of the stamp, "DATETIME" and
        // "ADMITTED" in bold, plus 20 pixels of padding.
        int width = values.horizontalAdvance(value);
        const QString caption = m_model->headerData(column, Qt::Horizontal).toString();
        for (const QString& word : caption.split(QLatin1Char(' ')))
            width = std::max(width, captions.horizontalAdvance(word));
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, width + 20);
    }
}

QWidget* MainWindow::createLegend() {
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("LEGEND:"), panel));
    m_legendEmpty = new QLabel(panel);
    m_legendDraft = new QLabel(panel);
    m_legendPosted = new QLabel(panel);
    m_legendEmpty->setObjectName(QStringLiteral("legendEmpty"));
    m_legendDraft->setObjectName(QStringLiteral("legendDraft"));
    m_legendPosted->setObjectName(QStringLiteral("legendPosted"));
    // The swatches follow the order empty (white), draft, posted, each beside the label that
    // refresh fills.
    layout->addWidget(swatch(QColor(Qt::white), panel));
    layout->addWidget(m_legendEmpty);
    layout->addWidget(swatch(Tf_Main::draftColour(), panel));
    layout->addWidget(m_legendDraft);
    layout->addWidget(swatch(Tf_Main::postedColour(), panel));
    layout->addWidget(m_legendPosted);
    layout->addStretch(1);
    m_autoRefresh = new QCheckBox(QStringLiteral("Auto-Refresh"), panel);
    m_autoRefresh->setObjectName(QStringLiteral("autoRefresh"));
    layout->addWidget(m_autoRefresh);
    Tf_Main& logic = m_app.f_Main;
    connectGuarded(m_dialogs, m_autoRefresh, &QCheckBox::clicked, this,
                   [&logic](bool checked) { logic.setAutoRefresh(checked); });
    return panel;
}

void MainWindow::createMenus() {
    Tf_Main& logic = m_app.f_Main;
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Menu"));
    QAction* logoff = menu->addAction(QStringLiteral("Log off"));
    logoff->setObjectName(QStringLiteral("logOff"));
    connectGuarded(m_dialogs, logoff, &QAction::triggered, this, [&logic] { logic.logOff(); });
    QAction* exitApp = menu->addAction(QStringLiteral("Exit Application"));
    exitApp->setObjectName(QStringLiteral("exitApplication"));
    connectGuarded(m_dialogs, exitApp, &QAction::triggered, this,
                   [&logic] { logic.exitApplication(); });

    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    m_users = settings->addAction(QStringLiteral("Users"));
    m_users->setObjectName(QStringLiteral("users"));
    connectGuarded(m_dialogs, m_users, &QAction::triggered, this, [this, &logic] {
        // The window opens only when the logic allows it, and is raised in case it is already open
        // behind another.
        if (logic.openUsers()) {
            m_usersWindow->show();
            m_usersWindow->raise();
        }
    });
    QAction* systemUpdate = settings->addAction(QStringLiteral("System Update"));
    systemUpdate->setObjectName(QStringLiteral("systemUpdate"));
    connectGuarded(m_dialogs, systemUpdate, &QAction::triggered, this,
                   [this] { m_app.systemUpdate.SystemUpdate1Click(); });
}

void MainWindow::refresh() {
    const Tf_Main& logic = m_app.f_Main;
    // While set, selection changes caused by filling the widgets are not written back to the
    // dataset.
    m_syncing = true;
    setWindowTitle(logic.caption());
    // A status other than 0 or 1 has no button, and the radios stay as they are.
    if (QAbstractButton* button = m_radio->button(logic.listStatus()))
        button->setChecked(true);
    // An invalid date leaves its field showing what it had.
    if (logic.dateFrom().isValid())
        m_from->setDate(logic.dateFrom());
    if (logic.dateTo().isValid())
        m_to->setDate(logic.dateTo());
    m_filter->setCurrentIndex(logic.filterColumn());
    // The text is replaced only when it differs, and the cursor is put back, so a refresh that
    // follows each typed key does not move the cursor to the end.
    if (m_search->text() != logic.searchText()) {
        const int cursor = m_search->cursorPosition();
        m_search->setText(logic.searchText());
        m_search->setCursorPosition(cursor);
    }
    m_legendEmpty->setText(logic.legendEmpty());
    m_legendDraft->setText(logic.legendDraft());
    m_legendPosted->setText(logic.legendPosted());
    m_autoRefresh->setChecked(logic.autoRefresh());
    m_atRiskOnly->setChecked(logic.atRiskOnly());
    showListedRows();
    m_status0->setText(logic.statusPanel(0));
    m_status1->setText(logic.statusPanel(1));
    m_users->setEnabled(logic.usersEnabled());
    m_unpost->setEnabled(logic.unpostEnabled());
    // The release action is hidden as well as disabled when not allowed, so it drops out of the
    // context menu.
    m_releaseHolder->setVisible(logic.releaseRecordHolderEnabled());
    m_releaseHolder->setEnabled(logic.releaseRecordHolderEnabled());
    m_footer->setText(logic.footer());
    // Without a tray icon the update notices go to the status bar.
    if (m_tray)
        m_tray->setVisible(logic.trayIconVisible());
    m_syncing = false;
}

// Hides the rows the filter leaves out; once it is off, shows them all again.
void MainWindow::showListedRows() {
    const Tf_Main& logic = m_app.f_Main;
    // Skips a pass over every row on each refresh while the filter is off and nothing is hidden.
    // m_rowsHidden records whether the last pass ran under the filter.
    if (!logic.atRiskOnly() && !m_rowsHidden)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_grid->setRowHidden(row, !logic.rowListed(row));
    m_rowsHidden = logic.atRiskOnly();
}

void MainWindow::showUpdateNotice(const QString& title, const QString& text) {
    // A visible tray icon shows the notice as a balloon. Otherwise it goes into the status bar's
    // label.
    if (m_tray && m_tray->isVisible()) {
        m_tray->showMessage(title, text, QSystemTrayIcon::Information);
        return;
    }
    m_updateNotice->setText(text);
    m_updateNotice->show();
}

void MainWindow::showCurrentRow(int row) {
    // Returns while the grid itself is driving the dataset, and for rows the model does not have.
    if (m_syncing || row < 0 || row >= m_model->rowCount())
        return;
    // Set so that the selection change made here is not sent back to the dataset as a new current
    // row.
    m_syncing = true;
    m_grid->selectRow(row);
    m_grid->scrollTo(m_model->index(row, 0));
    m_syncing = false;
}

void MainWindow::showBusy(bool busy) {
    if (busy) {
        // Qt keeps override cursors on a stack, so each busy signal needs its matching idle signal
        // to restore the arrow.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor changes now, not when the list is read and the loop
        // runs again; the user's input waits for the list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    // Only the first show starts the logic; showing the window again after it was hidden does not.
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Start-up runs once the window is on screen, inside the event loop, so
    // that its dialogs and the end of the program work as in any handler.
    QTimer::singleShot(0, this, [this] { guarded(m_dialogs, [this] { m_app.f_Main.start(); }); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a grid with a current row opens it and is consumed, so the view does not act on it
    // too. With no current row the key passes on.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_grid->currentIndex().row();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            guarded(m_dialogs, [this, row] { m_app.f_Main.viewPatient(row); });
            return true;
        }
    }
    // Enter in the search field goes to the logic with its key, and is consumed.
    if (watched == m_search) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                guarded(m_dialogs, [this, key] { m_app.f_Main.searchKeyPressed(key); });
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A click in the search field selects its whole text.
            QTimer::singleShot(0, m_search, &QLineEdit::selectAll);
        }
    }
    // Every other event is handled as usual.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kelvor
