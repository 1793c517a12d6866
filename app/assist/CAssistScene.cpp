/*
 * Builds a snapshot of the places a stylus can tap right now, each with a kind, index, label,
 * screen rect and tap point. Look picks one context from the window tree. That is the first
 * visible top-level window, other than the main one, that is a menu popup or an enabled dialog.
 * Failing that, it is the board with its command bar and its card places, laid out from the board
 * geometry. The scene holds its own list of places, so it describes one moment and is taken again
 * for each key or look. Lookups by place, kind, board point, command id or label scan that list in
 * the order it was built.
 */
#include "app/assist/CAssistScene.h"

#include "app/CProgram.h"
#include "platform/fw/CCommandBar.h"
#include "platform/fw/CDialog.h"
#include "platform/fw/CMenuPopup.h"
#include "platform/fw/CWinApp.h"
#include "platform/win/NonClient.h"
#include "platform/win/WinApi.h"
#include "res/Resource.h"
#include "view/BoardGeometry.h"

namespace {

// The window class and label compared with dialog children, to tell buttons from text.
constexpr char kButtonClass[] = "BUTTON";
constexpr char kOk[] = "OK";

CPoint Tap(geometry::CTapPoint pt) { return {pt.m_nX, pt.m_nY}; }

// Moves a client rect to screen coordinates by the window's client origin.
CRect ToScreen(HWND hwnd, const CRect& r) { return r.Offset(ClientToScreen(hwnd, {0, 0})); }

bool IsDialog(HWND hwnd) { return dynamic_cast<CDialog*>(CWnd::FromHandle(hwnd)) != nullptr; }

// Counts a column by walking its linked cards; a null head gives 0.
int Length(const CBoard& board, int nColumn)
{
    int n = 0;
    for (const CCard* p = board.Column(nColumn); p; p = p->m_pNext)
        ++n;
    return n;
}

}  // namespace

// Returns context None, with no places, when there is no main window or no board yet.
CAssistScene CAssistScene::Look()
{
    CAssistScene scene;
    const CWnd* pMain = AfxGetMainWnd();
    const CBoard* pBoard = CProgram::Board();
    if (!pMain || !pMain->m_hWnd || !pBoard)
        return scene;
    const HWND hMain = pMain->m_hWnd;
    // The topmost window that takes taps: an open menu or a modal window
    // above the main window; tooltips are passed over.
    for (HWND top : GetChildren(nullptr)) {
        // Hidden windows and the main window itself are skipped. Windows that are neither menus
        // nor enabled dialogs are passed over as well.
        if (!IsWindowVisible(top) || top == hMain)
            continue;
        if (dynamic_cast<CMenuPopup*>(CWnd::FromHandle(top))) {
            scene.m_context = Context::Menu;
            scene.m_hTop = top;
            scene.AddMenu(top);
            return scene;
        }
        // A disabled dialog is passed over, and the search goes on to the next window.
        if (IsDialog(top) && IsWindowEnabled(top)) {
            scene.m_context = Context::Modal;
            scene.m_hTop = top;
            scene.AddModal(top);
            return scene;
        }
    }
    scene.m_context = Context::Board;
    scene.m_hTop = hMain;
    scene.AddBar(hMain);
    // The board's places are added only when the main window has its first pane; without it the
    // scene holds just the bar.
    if (const HWND hBoard = GetDlgItem(hMain, static_cast<int>(AFX_IDW_PANE_FIRST)))
        scene.AddBoard(hBoard, *pBoard);
    return scene;
}

void CAssistScene::AddBar(HWND hMain)
{
    auto* pBar = dynamic_cast<CCommandBar*>(CWnd::FromHandle(GetDlgItem(hMain, static_cast<int>(AFX_IDW_TOOLBAR))));
    if (!pBar || !pBar->m_hWnd)
        return;
    const MenuTemplate* pMenu = FindMenuResource(IDR_MAINFRAME);
    for (const CCommandBar::Item& item : pBar->Items()) {
        CPlace place;
        place.index = item.index;
        place.rect = ToScreen(pBar->m_hWnd, item.rect);
        place.tap = place.rect.Center();
        place.enabled = item.enabled;
        place.id = item.id;
        switch (item.kind) {
        case CCommandBar::ItemKind::Menu:
            place.kind = CPlace::Kind::Menu;
            // Menu labels come from the popup of the main menu resource with the item's index, and
            // only when that index is in range.
            if (pMenu && item.index >= 0 && static_cast<std::size_t>(item.index) < pMenu->popups.size())
                place.label = pMenu->popups[static_cast<std::size_t>(item.index)].text;
            break;
        case CCommandBar::ItemKind::Button:
            place.kind = CPlace::Kind::Button;
            // Bar buttons are named by their tooltip text.
            place.label = pBar->ToolTipFor(item);
            break;
        case CCommandBar::ItemKind::Close:
            place.kind = CPlace::Kind::Close;
            place.label = "Close";
            break;
        }
        m_aPlaces.push_back(place);
    }
}

void CAssistScene::AddBoard(HWND hBoard, const CBoard& board)
{
    using namespace geometry;
    // Kept so that AtBoardPoint can turn board coordinates into screen coordinates.
    m_ptBoard = ClientToScreen(hBoard, {0, 0});
    auto add = [&](CPlace::Kind kind, int index, int card, CRect rect, geometry::CTapPoint tap) {
        CPlace place;
        place.kind = kind;
        place.index = index;
        place.card = card;
        place.rect = ToScreen(hBoard, rect);
        place.tap = ClientToScreen(hBoard, Tap(tap));
        m_aPlaces.push_back(place);
    };
    // Stock and waste cover the top card plus the visible bands of the cards beneath it.
    const int nStackHeight = kCardHeight + kBand * (kStackShown - 1);
    add(CPlace::Kind::Stock, 0, 0, CRect::FromSize(0, kTopRowY, kCardWidth, nStackHeight), StockTap());
    add(CPlace::Kind::Waste, 0, 0, CRect::FromSize(kWasteX, kTopRowY, kCardWidth, nStackHeight), WasteTap());
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        add(CPlace::Kind::Foundation, f, 0, CRect::FromSize(FoundationX(f), kTopRowY, kCardWidth, kCardHeight),
            FoundationTap(f));
    // An empty column still gets one place, at the first card's position, so it can be focused and
    // tapped. Every card but the last is only kFan tall, so the rects do not overlap and the
    // bottom card takes the full height.
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        const int n = Length(board, c);
        if (n == 0)
            add(CPlace::Kind::EmptyColumn, c, 0, CRect::FromSize(ColumnX(c), kColumnsTop, kCardWidth, kCardHeight),
                CardTap(c, 0));
        for (int k = 0; k < n; ++k)
            add(CPlace::Kind::Card, c, k,
                CRect::FromSize(ColumnX(c), ColumnCardY(k), kCardWidth, k == n - 1 ? kCardHeight : kFan),
                CardTap(c, k));
    }
}

void CAssistScene::AddMenu(HWND hPopup)
{
    const auto* pPopup = dynamic_cast<CMenuPopup*>(CWnd::FromHandle(hPopup));
    int index = 0;
    // index counts only real items, so the first item after a separator follows straight on.
    for (const CMenuPopup::Entry& entry : pPopup->Entries()) {
        if (!entry.item || !entry.item->text)
            continue;  // a separator
        CPlace place;
        place.kind = CPlace::Kind::MenuItem;
        place.index = index++;
        place.rect = ToScreen(hPopup, entry.rect);
        place.tap = place.rect.Center();
        place.label = entry.item->text;
        place.enabled = entry.enabled;
        place.id = entry.item->id;
        m_aPlaces.push_back(place);
    }
}

void CAssistScene::AddModal(HWND hTop)
{
    int index = 0;
    for (HWND control : GetChildren(hTop)) {  // in creation order
        // Only visible BUTTON children become places, and index numbers them in the order they are
        // found.
        if (GetClassName(control) != kButtonClass || !IsWindowVisible(control))
            continue;
        CPlace place;
        place.kind = CPlace::Kind::DialogButton;
        place.index = index++;
        place.rect = GetWindowRect(control);
        place.tap = place.rect.Center();
        place.label = GetWindowText(control);
        place.enabled = IsWindowEnabled(control);
        m_aPlaces.push_back(place);
    }
    // A caption OK button in the non-client area is added last, with the label OK.
    if (GetWindowExStyle(hTop) & WS_EX_CAPTIONOKBTN) {
        CPlace place;
        place.kind = CPlace::Kind::DialogButton;
        place.index = index++;
        place.rect = nonclient::OkButtonRect(GetWindowRect(hTop));
        place.tap = place.rect.Center();
        place.label = kOk;
        m_aPlaces.push_back(place);
    }
}

const CPlace* CAssistScene::Find(const CPlace& place) const
{
    for (const CPlace& p : m_aPlaces)
        if (p.SamePlace(place))
            return &p;
    return nullptr;
}

// Looks up a key place with only kind, index and card set.
const CPlace* CAssistScene::FindKind(CPlace::Kind kind, int index, int card) const
{
    CPlace key;
    key.kind = kind;
    key.index = index;
    key.card = card;
    return Find(key);
}

// pt is in board client coordinates. The first board place whose rect holds it wins, checked in
// build order: stock, waste, foundations, then the columns.
const CPlace* CAssistScene::AtBoardPoint(CPoint pt) const
{
    const CPoint screen{pt.x + m_ptBoard.x, pt.y + m_ptBoard.y};
    for (const CPlace& p : m_aPlaces)
        if (p.IsOnBoard() && p.rect.Contains(screen))
            return &p;
    return nullptr;
}

const CPlace* CAssistScene::ButtonWithId(UINT id) const
{
    for (const CPlace& p : m_aPlaces)
        if (p.kind == CPlace::Kind::Button && p.id == id)
            return &p;
    return nullptr;
}

const CPlace* CAssistScene::ButtonWithLabel(const std::string& label) const
{
    for (const CPlace& p : m_aPlaces)
        if (p.kind == CPlace::Kind::DialogButton && p.label == label)
            return &p;
    return nullptr;
}

// The window title and a colon, followed by the words of each visible child that is not a button.
std::string CAssistScene::ModalText() const
{
    if (m_context != Context::Modal)
        return {};
    std::string text = GetWindowText(m_hTop) + ":";
    for (HWND control : GetChildren(m_hTop)) {
        if (GetClassName(control) == kButtonClass || !IsWindowVisible(control))
            continue;
        const std::string words = GetWindowText(control);
        if (!words.empty())
            text += " " + words;
    }
    return text;
}

// The text of the first visible edit control; empty outside a modal window, or when there is none.
std::string CAssistScene::ShownEditText() const
{
    if (m_context != Context::Modal)
        return {};
    for (HWND control : GetChildren(m_hTop))
        if (GetClassName(control) == "EDIT" && IsWindowVisible(control))
            return GetWindowText(control);
    return {};
}
