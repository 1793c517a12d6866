/*
 * Turns keys into stylus taps, and the results of taps into words. Each key first takes a fresh
 * CAssistScene::Look and settles the focus onto a place that still exists. It then either moves
 * the focus and says the new place's reading, or queues press and release events at the focused
 * place's tap point for the host to send. Observe takes a later look and compares the board state
 * with the one kept from the last look to say what the last tap did. It also keeps a separate
 * board focus while a menu or question is open, and lets a running hint pull the focus to the
 * place it asks for. Spoken text collects in one string until TakeNews empties it.
 */
#include "app/assist/CAssist.h"

#include "app/CProgram.h"
#include "app/assist/CBoardSpeech.h"
#include "platform/gfx/Screen.h"
#include "platform/win/CDoubleClick.h"
#include "platform/win/WinApi.h"
#include "res/Resource.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

using Kind = CPlace::Kind;
using Context = CAssistScene::Context;

// Labels compared with the dialog buttons' window text when Y, N and Escape answer a question.
constexpr char kYes[] = "Yes";
constexpr char kNo[] = "No";
constexpr char kOk[] = "OK";

// What the layer says beyond the board's own words.
constexpr char kNothingThere[] = "Nothing to move there";
constexpr char kNothingSelected[] = "Nothing selected";
constexpr char kWasteBack[] = "Waste turned back";
constexpr char kTakenBack[] = "Move taken back";
constexpr char kDealt[] = "New game dealt";
constexpr char kNoLine[] = "No winning line is known from here";

using CCounts = std::array<int, CBoard::NUM_PILES>;

// Counts the cards of each pile in a flat snapshot where UNDO_SEPARATOR ends a pile: the bytes a,
// b, SEP, c give pile 0 two cards and pile 1 one card. Bytes after the last pile the array holds
// are not counted.
CCounts Counts(const CSnapshot& abPiles)
{
    CCounts counts{};
    int pile = 0;
    for (std::uint8_t b : abPiles) {
        if (pile >= CBoard::NUM_PILES)
            break;
        if (b == CBoard::UNDO_SEPARATOR)
            ++pile;
        else
            ++counts[static_cast<std::size_t>(pile)];
    }
    return counts;
}

// pile must lie in 0 to NUM_PILES - 1.
int Count(const CCounts& counts, int pile) { return counts[static_cast<std::size_t>(pile)]; }

// The layout a deal leaves: a full stock, and column c holding c + 1 cards.
bool IsFreshDeal(const CCounts& counts)
{
    if (Count(counts, CBoard::PILE_STOCK) != CBoard::NUM_CARDS - 55 || Count(counts, CBoard::PILE_WASTE) != 0)
        return false;
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        if (Count(counts, CBoard::ColumnPile(c)) != c + 1)
            return false;
    return true;
}

// The slot across the board a place stands in, for Left and Right.
int Slot(const CPlace& place)
{
    // Stock is slot 0, waste is slot 1, foundation f is slot f + 2 and column c is slot c. The top
    // row and the columns share slot numbers, so Up from column 3 reaches foundation 1.
    switch (place.kind) {
    case Kind::Stock: return 0;
    case Kind::Waste: return 1;
    case Kind::Foundation: return place.index + 2;
    default: return place.index;
    }
}

// The top row is every kind declared no later than Foundation in CPlace::Kind, so this depends on
// that enum's order.
bool InTopRow(const CPlace& place) { return place.kind <= Kind::Foundation; }
bool InColumns(const CPlace& place) { return place.kind == Kind::Card || place.kind == Kind::EmptyColumn; }

// Flattens text for speech. Carriage returns are dropped and each line feed becomes one space,
// never doubled after a space and never leading, so "Deal again?\r\n\r\nYes" reads "Deal again?
// Yes".
std::string OneLine(std::string text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        out += ch;
    }
    return out;
}

}  // namespace

// Appends text to the pending news, and empty text adds nothing. News that already ends in . ? !
// or : is joined by a space alone, otherwise by ". ", so "Turned 7" then "Nothing selected" gives
// "Turned 7. Nothing selected".
void CAssist::Say(const std::string& text)
{
    if (text.empty())
        return;
    if (!m_strNews.empty()) {
        const char last = m_strNews.back();
        m_strNews += (last == '.' || last == '?' || last == '!' || last == ':') ? " " : ". ";
    }
    m_strNews += OneLine(text);
}

// Swapping with an empty string hands over the news and leaves the buffer empty for the next
// round.
std::string CAssist::TakeNews()
{
    std::string news;
    news.swap(m_strNews);
    return news;
}

// The ring shows only after a handled key has set m_bRing, and only while a focus exists; any
// stylus event clears it in OnPointer.
std::optional<CRect> CAssist::Ring() const
{
    if (!m_bRing || !m_focus)
        return std::nullopt;
    return m_focus->rect;
}

// Builds the name from kind, index and card with one-based numbers, so column index 3, card 1
// becomes "column 4 card 2". No focus gives an empty string.
std::string CAssist::FocusKey() const
{
    if (!m_focus)
        return {};
    const CPlace& p = *m_focus;
    switch (p.kind) {
    case Kind::Stock: return "stock";
    case Kind::Waste: return "waste";
    case Kind::Foundation: return "foundation " + std::to_string(p.index + 1);
    case Kind::Card: return "column " + std::to_string(p.index + 1) + " card " + std::to_string(p.card + 1);
    case Kind::EmptyColumn: return "column " + std::to_string(p.index + 1);
    case Kind::Menu: return "menu " + p.label;
    case Kind::Button: return "button " + p.label;
    case Kind::Close: return "close";
    case Kind::MenuItem: return "item " + p.label;
    case Kind::DialogButton: return "button " + p.label;
    }
    return {};
}

// The spoken text for a place. Board places are read through CProgram::Board and come out empty
// when there is no board; an empty column is the exception, since it needs only its index. Only
// bar buttons and menu items say when they are unavailable.
std::string CAssist::Reading(const CPlace& place) const
{
    const CBoard* pBoard = CProgram::Board();
    const std::string unavailable = place.enabled ? "" : ", unavailable";
    switch (place.kind) {
    case Kind::Stock: return pBoard ? CBoardSpeech::Stock(*pBoard) : "";
    case Kind::Waste: return pBoard ? CBoardSpeech::Waste(*pBoard) : "";
    case Kind::Foundation: return pBoard ? CBoardSpeech::Foundation(*pBoard, place.index) : "";
    case Kind::Card: return pBoard ? CBoardSpeech::ColumnCard(*pBoard, place.index, place.card) : "";
    case Kind::EmptyColumn: return CBoardSpeech::EmptyColumn(place.index);
    case Kind::Menu: return place.label + " menu";
    case Kind::Button: return place.label + " button" + unavailable;
    case Kind::Close: return "Close button";
    case Kind::MenuItem: return place.label + unavailable;
    case Kind::DialogButton: return place.label + " button";
    }
    return {};
}

// Joins every place's label with commas and marks the disabled ones. In a modal window the
// dialog's flattened text comes first, then "Buttons:" and the list.
std::string CAssist::Listing(const CAssistScene& scene) const
{
    std::string list;
    for (const CPlace& p : scene.Places())
        list += (list.empty() ? "" : ", ") + p.label + (p.enabled ? "" : " (unavailable)");
    if (scene.GetContext() == Context::Modal)
        return OneLine(scene.ModalText()) + " Buttons: " + list;
    return list;
}

void CAssist::MoveFocus(const CPlace& place)
{
    m_focus = place;
    Say(Reading(place));
}

// An empty scene clears the focus. A focus the scene still has is copied back from the scene, so
// its rect and tap point follow any layout change. Failing the column fallback, the focus goes to
// the stock, or to the first place when there is no stock.
void CAssist::Settle(const CAssistScene& scene)
{
    if (scene.Places().empty()) {
        m_focus.reset();
        return;
    }
    if (m_focus) {
        if (const CPlace* same = scene.Find(*m_focus)) {
            m_focus = *same;
            return;
        }
        // A card that is gone leaves the focus on what its column has left.
        if (InColumns(*m_focus)) {
            const CPlace* best = nullptr;
            for (const CPlace& p : scene.Places())
                if (InColumns(p) && p.index == m_focus->index)
                    best = &p;  // the column's last card, or the empty column
            if (best) {
                m_focus = *best;
                return;
            }
        }
    }
    const CPlace* stock = scene.FindKind(Kind::Stock);
    m_focus = stock ? *stock : scene.Places().front();
}

// Finds the place a direction key reaches, or null when there is none; OnKey then reads the
// current place again.
const CPlace* CAssist::Toward(const CAssistScene& scene, const CPlace& from, Direction dir) const
{
    const bool bHorizontal = dir == Direction::Left || dir == Direction::Right;
    if (from.IsOnBoard()) {
        // The board is a grid of ten slots: Left and Right go to the next
        // slot in the same row, Up and Down step through a column's cards.
        if (bHorizontal) {
            // Among places in the neighbouring slot of the same row, picks the one whose tap point
            // is closest vertically, so Right from a card deep in column 2 lands on the column 3
            // card at about the same height.
            const int slot = Slot(from) + (dir == Direction::Left ? -1 : 1);
            const CPlace* best = nullptr;
            int bestGap = std::numeric_limits<int>::max();
            for (const CPlace& p : scene.Places()) {
                if (!p.IsOnBoard() || Slot(p) != slot || InTopRow(p) != InTopRow(from))
                    continue;
                const int gap = std::abs(p.tap.y - from.tap.y);
                if (gap < bestGap) {
                    best = &p;
                    bestGap = gap;
                }
            }
            return best;
        }
        // Up and Down first try the neighbouring card of the same column. Down past the bottom
        // card returns null and stops there.
        if (from.kind == Kind::Card) {
            if (const CPlace* next = scene.FindKind(Kind::Card, from.index, from.card + (dir == Direction::Up ? -1 : 1)))
                return next;
            if (dir == Direction::Down)
                return nullptr;
        }
        // Up from a column's first card, or from an empty column, goes to the top-row place in the
        // same slot. When there is none, the general search below runs.
        if (InColumns(from) && dir == Direction::Up) {
            for (const CPlace& p : scene.Places())
                if (InTopRow(p) && Slot(p) == from.index)
                    return &p;
        }
        // Down from the top row enters the column with the same slot number, and gives null when
        // the scene has no place there.
        if (InTopRow(from) && dir == Direction::Down) {
            for (const CPlace& p : scene.Places())
                if (InColumns(p) && p.index == Slot(from))
                    return &p;  // the column's first card, or the empty column
            return nullptr;
        }
    }
    // Elsewhere the nearest place that way, what lies across counting double.
    const CPlace* best = nullptr;
    int bestScore = std::numeric_limits<int>::max();
    for (const CPlace& p : scene.Places()) {
        const int dx = p.tap.x - from.tap.x;
        const int dy = p.tap.y - from.tap.y;
        int along = 0;
        int across = 0;
        switch (dir) {
        case Direction::Left: along = -dx; across = dy; break;
        case Direction::Right: along = dx; across = dy; break;
        case Direction::Up: along = -dy; across = dx; break;
        case Direction::Down: along = dy; across = dx; break;
        }
        // Places behind or level with the start in that direction, and the starting place itself,
        // are never chosen.
        if (along <= 0 || p.SamePlace(from))
            continue;
        // Distance ahead plus twice the sideways offset: a place 10 right and 4 down scores 18, so
        // a place 14 straight right, scoring 14, beats it.
        const int score = along + 2 * std::abs(across);
        if (score < bestScore) {
            best = &p;
            bestScore = score;
        }
    }
    return best;
}

// A tap is a press and a release at one point with one timestamp.
void CAssist::TapPoint(CPoint pt, std::uint32_t time, std::vector<CInputEvent>& taps)
{
    taps.push_back({CInputEvent::Kind::Press, pt, time});
    taps.push_back({CInputEvent::Kind::Release, pt, time});
}

// Queues the taps for a place and records them. The press point and time serve the next tap's
// double-click check. The place and bDouble go into m_keyTap so BoardNews can judge what the tap
// did.
void CAssist::Tap(const CPlace& place, bool bDouble, std::uint32_t time, std::vector<CInputEvent>& taps)
{
    CPoint pt = place.tap;
    if (!bDouble && m_lastPress && time - m_nLastPressTime <= CDoubleClick::DOUBLE_CLICK_TIME &&
        std::abs(pt.x - m_lastPress->x) <= CDoubleClick::DOUBLE_CLICK_DISTANCE &&
        std::abs(pt.y - m_lastPress->y) <= CDoubleClick::DOUBLE_CLICK_DISTANCE) {
        // Two quick presses of Enter are two taps: the second lands just far
        // enough from the first, still inside the place, to start afresh.
        const int step = CDoubleClick::DOUBLE_CLICK_DISTANCE + 1;
        // Moves right by the step when that stays left of the place's right edge, otherwise left
        // by it: a repeat press at x goes to x + DOUBLE_CLICK_DISTANCE + 1.
        pt.x = m_lastPress->x + step < place.rect.right ? m_lastPress->x + step : m_lastPress->x - step;
    }
    TapPoint(pt, time, taps);
    if (bDouble)
        TapPoint(pt, time, taps);
    // The second press of a double tap starts nothing.
    m_lastPress = bDouble ? std::nullopt : std::optional<CPoint>(pt);
    m_nLastPressTime = time;
    m_keyTap = CKeyTap{place, bDouble};
}

// Bar shortcuts work only in the board context, where the bar is part of the scene. A command with
// no button there leaves the key unhandled.
bool CAssist::Shortcut(const CAssistScene& scene, UINT id, std::uint32_t time, std::vector<CInputEvent>& taps)
{
    if (scene.GetContext() != Context::Board)
        return false;
    const CPlace* button = scene.ButtonWithId(id);
    if (!button)
        return false;
    Tap(*button, false, time, taps);
    return true;
}

// Answers a question by tapping its button with exactly this label. Outside a modal window, or
// with no such button, the key is not handled.
bool CAssist::Answer(const CAssistScene& scene, const std::string& label, std::uint32_t time,
                     std::vector<CInputEvent>& taps)
{
    if (scene.GetContext() != Context::Modal)
        return false;
    const CPlace* button = scene.ButtonWithLabel(label);
    if (!button)
        return false;
    Tap(*button, false, time, taps);
    return true;
}

// Returns whether the assistant used the key, after appending any taps to send; an unhandled key
// goes on to the host. Every handled key turns the focus ring on.
bool CAssist::OnKey(const CKeyStroke& stroke, std::uint32_t time, std::vector<CInputEvent>& taps)
{
    const CAssistScene scene = CAssistScene::Look();
    if (scene.GetContext() == Context::None)
        return false;
    // Settling first makes sure the focus names a place in this scene before any key acts on it.
    Settle(scene);
    if (!m_focus)
        return false;
    const Context context = scene.GetContext();
    // A copy, because MoveFocus replaces m_focus while the lambda and Tab still need the starting
    // place.
    const CPlace focus = *m_focus;
    auto step = [&](Direction dir) {
        if (const CPlace* next = Toward(scene, focus, dir))
            MoveFocus(*next);
        else
            Say(Reading(focus));  // nothing that way: where the focus stays
    };
    bool bHandled = true;
    switch (stroke.key) {
    case AssistKey::Left: step(Direction::Left); break;
    case AssistKey::Right: step(Direction::Right); break;
    case AssistKey::Up: step(Direction::Up); break;
    case AssistKey::Down: step(Direction::Down); break;
    case AssistKey::Tab: {
        const auto& places = scene.Places();
        const auto at = std::find_if(places.begin(), places.end(), [&](const CPlace& p) { return p.SamePlace(focus); });
        const auto n = static_cast<std::ptrdiff_t>(places.size());
        // A focus not found in the list counts as the first place. Adding n - 1 steps back one
        // with wraparound: with 5 places, Shift+Tab from place 0 gives (0 + 4) % 5 = 4. places is
        // not empty here, since Settle clears the focus for an empty scene.
        const std::ptrdiff_t i = at == places.end() ? 0 : at - places.begin();
        MoveFocus(places[static_cast<std::size_t>((i + (stroke.shift ? n - 1 : 1)) % n)]);
        break;
    }
    case AssistKey::Enter:
    // Only Shift+Enter double taps; Shift+Space is a single tap.
    case AssistKey::Space: Tap(focus, stroke.shift && stroke.key == AssistKey::Enter, time, taps); break;
    case AssistKey::Digit: {
        if (context != Context::Board) {
            bHandled = false;
            break;
        }
        // The first card of the column's last run.
        const int column = stroke.digit == 0 ? 9 : stroke.digit - 1;
        const CPlace* target = nullptr;
        for (const CPlace& p : scene.Places()) {
            if (!InColumns(p) || p.index != column)
                continue;
            const CBoard* pBoard = CProgram::Board();
            // Without a board only an empty column can match. A digit that finds no match is still
            // handled but says nothing.
            if (p.kind == Kind::EmptyColumn || (pBoard && pBoard->IsRun(column, p.card))) {
                target = &p;
                break;
            }
        }
        if (target)
            MoveFocus(*target);
        break;
    }
    // Z is handled only with Ctrl, and then taps the bar button whose command is ID_GAME_UNDO.
    case AssistKey::Z: bHandled = stroke.ctrl && Shortcut(scene, ID_GAME_UNDO, time, taps); break;
    case AssistKey::F2: bHandled = Shortcut(scene, ID_GAME_DEAL, time, taps); break;
    case AssistKey::F1: bHandled = Shortcut(scene, ID_APP_ABOUT, time, taps); break;
    case AssistKey::Y: bHandled = Answer(scene, kYes, time, taps); break;
    case AssistKey::N: bHandled = Answer(scene, kNo, time, taps); break;
    case AssistKey::Escape:
        if (context == Context::Modal) {
            // Escape tries No first and then OK, so it declines a question or dismisses a notice.
            bHandled = Answer(scene, kNo, time, taps) || Answer(scene, kOk, time, taps);
        } else if (context == Context::Menu) {
            // A tap off the open menu closes it and does nothing else.
            const CRect menu = GetWindowRect(scene.TopWindow());
            // The point lies just below the menu's bottom edge, clamped to the screen. Clearing
            // m_lastPress keeps the next key tap from being moved aside as a repeat of an older
            // press.
            TapPoint({std::max(0, menu.left), std::min(SCREEN_HEIGHT - 1, menu.bottom + 4)}, time, taps);
            m_lastPress.reset();
        } else {
            bHandled = false;
        }
        break;
    case AssistKey::R:
        if (context == Context::Board) {
            if (const CBoard* pBoard = CProgram::Board())
                Say(CBoardSpeech::Whole(*pBoard));
        } else {
            Say(Listing(scene));
        }
        break;
    case AssistKey::H: {
        const CBoard* pBoard = CProgram::Board();
        // H is handled only on the board, with a finder set, and when ShowHint either starts the
        // hint or reports that no line is known.
        bHandled = context == Context::Board && pBoard && m_lineFinder && ShowHint(m_lineFinder(*pBoard));
        break;
    }
    case AssistKey::None: bHandled = false; break;
    }
    if (bHandled)
        m_bRing = true;
    return bHandled;
}

// A real stylus event hides the ring. A press is recorded so that the next key tap is kept apart
// from it, and it clears m_keyTap so the change it causes is not judged as a key's tap.
void CAssist::OnPointer(const CInputEvent& event)
{
    m_bRing = false;
    if (event.kind == CInputEvent::Kind::Press) {
        m_lastPress = event.pt;
        m_nLastPressTime = event.time;
        m_keyTap.reset();
    }
}

// Compares the board with the state kept from the last call and returns words for the change; the
// first call only records the state. With the piles unchanged it speaks of the selection and of
// refused taps. Otherwise it tries, in order: an undo, a new deal, a card turned from the stock,
// the waste turned back, a card reaching a foundation, and cards landing on a column.
std::string CAssist::BoardNews(const CBoard& board)
{
    const CBoardState now = board.State();
    if (!m_lastState) {
        m_lastState = now;
        return {};
    }
    const CBoardState before = *m_lastState;
    m_lastState = now;
    const std::optional<CKeyTap> keyTap = m_keyTap;
    const bool bBoardTap = keyTap && keyTap->place.IsOnBoard();

    if (before.m_abPiles == now.m_abPiles) {
        const std::string selection = CBoardSpeech::Selection(board);
        const bool bSelectionChanged = before.m_nSelKind != now.m_nSelKind ||
                                       (now.m_nSelKind != CBoard::SEL_NONE &&
                                        (before.m_nSelPile != now.m_nSelPile || before.m_nSelCard != now.m_nSelCard));
        // A tap meant as a move that made none: the double tap that sent
        // nothing up, a tap the table refused, or one on nothing to take.
        bool bRefused = false;
        // A single tap that changed no selection counts as refused, except on the stock. A tap
        // that swapped one selection for another also counts as refused, since no pile changed.
        if (bBoardTap) {
            if (keyTap->bDouble)
                bRefused = true;
            else if (!bSelectionChanged)
                bRefused = keyTap->place.kind != Kind::Stock;
            else
                bRefused = before.m_nSelKind != CBoard::SEL_NONE && now.m_nSelKind != CBoard::SEL_NONE;
        }
        std::string text = bRefused ? kNothingThere : "";
        // The selection is read when it changed, and also after a refused double tap even when it
        // did not.
        if (bSelectionChanged || (bRefused && keyTap->bDouble))
            text += (text.empty() ? "" : ". ") + (selection.empty() ? std::string(kNothingSelected) : selection);
        return text;
    }

    const CCounts was = Counts(before.m_abPiles);
    const CCounts is = Counts(now.m_abPiles);
    // An undo brings the piles back to the snapshot kept for undo and leaves nothing more to undo.
    if (before.m_bCanUndo && !now.m_bCanUndo && now.m_abPiles == before.m_abUndo)
        return kTakenBack;
    if (IsFreshDeal(is) && !IsFreshDeal(was))
        return kDealt;
    const int stockWas = Count(was, CBoard::PILE_STOCK);
    const int stockIs = Count(is, CBoard::PILE_STOCK);
    // Stock down by one and waste up by one is a turn.
    if (stockIs == stockWas - 1 && Count(is, CBoard::PILE_WASTE) == Count(was, CBoard::PILE_WASTE) + 1)
        return "Turned " + CBoardSpeech::CardName(board.Waste());  // the focus stays on the stock
    // An empty stock that now has cards, with the waste now empty, is the waste turned back.
    if (stockWas == 0 && stockIs > 0 && Count(is, CBoard::PILE_WASTE) == 0)
        return kWasteBack;
    // A foundation that grew takes the focus. The live focus is set while the board was the last
    // context or no board focus is kept; otherwise the kept board focus is set, and Observe
    // restores it when the menu or question closes.
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        if (Count(is, CBoard::FoundationPile(f)) <= Count(was, CBoard::FoundationPile(f)))
            continue;
        CPlace place;
        place.kind = Kind::Foundation;
        place.index = f;
        (m_lastContext == Context::Board || !m_boardFocus ? m_focus : m_boardFocus) = place;
        return "Moved " + CBoardSpeech::CardName(board.Foundation(f)) + " to foundation " + std::to_string(f + 1);
    }
    // The first column that grew takes the focus at its first new card, index from. A column of 4
    // cards that now holds 6 reports the card at index 4, "run of 2", to that column.
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        const int from = Count(was, CBoard::ColumnPile(c));
        const int moved = Count(is, CBoard::ColumnPile(c)) - from;
        if (moved <= 0)
            continue;
        CPlace place;
        place.kind = Kind::Card;
        place.index = c;
        place.card = from;
        (m_lastContext == Context::Board || !m_boardFocus ? m_focus : m_boardFocus) = place;
        return "Moved " + CBoardSpeech::CardName(board.CardAt(c, from)) +
               (moved > 1 ? ", run of " + std::to_string(moved) + "," : "") + " to column " + std::to_string(c + 1);
    }
    // A change that matches none of the cases above says nothing.
    return {};
}

void CAssist::Observe()
{
    const CAssistScene scene = CAssistScene::Look();
    const Context context = scene.GetContext();
    if (context == Context::None) {
        m_lastContext = context;
        return;
    }
    const std::optional<CPlace> focusBefore = m_focus;
    // A move follows the focus on the board, or the one kept for it.
    if (const CBoard* pBoard = CProgram::Board())
        Say(BoardNews(*pBoard));
    // A key tap is judged by one look only, so later changes are not blamed on it.
    m_keyTap.reset();
    // Leaving the board keeps its focus for the return.
    if (m_lastContext == Context::Board && context != Context::Board)
        m_boardFocus = m_focus;

    // A new top is a change of context or of top window, so one question replacing another also
    // counts.
    const bool bNewTop = context != m_lastContext || scene.TopWindow() != m_hLastTop;
    if (bNewTop && context != Context::Board) {
        if (context == Context::Menu) {
            std::string title = "Menu";
            if (focusBefore && focusBefore->kind == Kind::Menu)
                title = focusBefore->label + " menu";
            Say(title + ": " + Listing(scene));
        } else {
            Say(Listing(scene));
        }
        // The focus starts on the new window's first place. The rules memory is cleared so that
        // the next modal's text is spoken afresh.
        m_focus = scene.Places().empty() ? std::nullopt : std::optional<CPlace>(scene.Places().front());
        m_strLastRules.clear();
    } else if (bNewTop && m_lastContext != Context::None && m_boardFocus) {
        m_focus = m_boardFocus;
    }
    if (context == Context::Modal) {
        // The visible edit text of a modal window is spoken once for each change, not at every
        // look.
        const std::string rules = scene.ShownEditText();
        if (rules != m_strLastRules && !rules.empty())
            Say(rules);
        m_strLastRules = rules;
    }
    Settle(scene);
    FollowHint(scene);
    m_lastContext = context;
    m_hLastTop = scene.TopWindow();
    // The focus is read when it moved during this look, but not when there was no focus before, so
    // the first look stays silent about it.
    const bool bMoved = m_focus && (!focusBefore || !m_focus->SamePlace(*focusBefore));
    if (bMoved && m_lastContext != Context::None && focusBefore)
        Say(Reading(*m_focus));
}

bool CAssist::ShowHint(const std::optional<CMove>& move)
{
    const CAssistScene scene = CAssistScene::Look();
    const CBoard* pBoard = CProgram::Board();
    if (scene.GetContext() != Context::Board || !pBoard)
        return false;
    // With no move, any running hint ends and the layer says so, and the key still counts as
    // handled.
    if (!move) {
        m_hint.End();
        m_hintMark.reset();
        Say(kNoLine);
        return true;
    }
    m_hintMark.reset();  // the focus goes to the hinted place, even the same one again
    // False, with nothing said, when the hint cannot start on this board.
    if (!m_hint.Start(*pBoard, *move))
        return false;
    Say(CBoardSpeech::Move(*pBoard, *move));
    FollowHint(scene);
    return true;
}

void CAssist::FollowHint(const CAssistScene& scene)
{
    const CBoard* pBoard = CProgram::Board();
    // The gesture the hint asks for now, in board coordinates; it is found only in the board
    // context with a board present.
    const std::optional<CGesture> gesture =
        scene.GetContext() == Context::Board && pBoard ? m_hint.Now(*pBoard) : std::nullopt;
    const CPlace* place = gesture ? scene.AtBoardPoint({gesture->m_nX, gesture->m_nY}) : nullptr;
    if (!place) {
        m_hintMark.reset();  // gone, or under a menu or a question for now
        return;
    }
    // Comparing both the rect and the tap kind lets a new hint step at the same place, with a
    // different gesture, move the focus again.
    const CHintMark mark{place->rect, gesture->m_bDouble};
    if (mark == m_hintMark)
        return;  // the focus may have gone elsewhere since
    m_hintMark = mark;
    // Enter then taps where the hint asks, and Shift+Enter double taps.
    m_focus = *place;
}
