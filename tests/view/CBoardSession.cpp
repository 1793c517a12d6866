/*
 * Adds the steps a view test takes to the session: lay a position and a selection, scribble over
 * the board on screen, play the script, and judge the result. Watch notes the Undo flag, a
 * snapshot of the position and the undo buffer as hex, and then scribbles. Outcome later checks
 * the position, the selection, the buffer and the screen against a case. Watch must therefore run
 * after laying and before the action it judges. The screen checks compare the framebuffer's board
 * area either with the reference painter's picture or with the scribble colour.
 */
#include "tests/view/CBoardSession.h"

#include "tests/view/CReferencePainter.h"
#include "tests/view/PictureCheck.h"

#include <exception>

CBoardSession::CBoardSession(std::int64_t nSecond) : CAppSession(nSecond)
{
    // The start-up shows the window and answers its first paint.
    Run();
}

::testing::AssertionResult CBoardSession::Lay(const testboard::CLayout& layout, const CSelection& selection)
{
    // A failure from laying the cards is returned as it stands; the selection is applied only
    // afterwards, because it is checked against the laid position.
    if (auto result = testboard::Lay(Game(), layout); !result)
        return result;
    // ApplyTo goes through the board's own select operations, so a selection naming nothing on
    // this position fails here.
    if (!selection.ApplyTo(Game()))
        return ::testing::AssertionFailure() << "the laid position has no " << ::testing::PrintToString(selection);
    return ::testing::AssertionSuccess();
}

void CBoardSession::Scribble()
{
    // Paints through a client DC of the board window; the board's cards and selection are left
    // unchanged.
    CClientDC dc(&Board());
    dc.FillSolidRect(0, 0, CBoardView::kWidth, CBoardView::kHeight, kScribble);
}

::testing::AssertionResult CBoardSession::Play()
{
    try {
        // Any std::exception raised while playing, such as the logic errors of Board() or
        // BarItemCentre, becomes a failure carrying its message.
        Run();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << e.what();
    }
    // Ended is set only when the loop returned, so an action that quits the program fails here.
    if (Ended())
        return ::testing::AssertionFailure() << "the program ended";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CBoardSession::TapBoard(CPoint pt)
{
    // BoardPoint moves y down by the command bar's height, turning a board pixel into a screen
    // point.
    Host().Tap(BoardPoint(pt.x, pt.y));
    return Play();
}

::testing::AssertionResult CBoardSession::SendToBoard(UINT message, CPoint pt)
{
    // SendMessage delivers straight to the window with MK_LBUTTON as wParam; Play then runs the
    // script so the screen catches up.
    Board().SendMessage(message, MK_LBUTTON, LParamFromPoint(pt));
    return Play();
}

void CBoardSession::Watch()
{
    m_bCanUndoWatched = Game().CanUndo();
    m_abWatched = testboard::SnapshotOf(Game());
    m_strUndoWatched = testboard::UndoHex(Game());
    // Scribbling comes after the notes, so any redraw seen later belongs to the action that
    // follows.
    Scribble();
}

::testing::AssertionResult CBoardSession::Outcome(const testboard::CLayout& after, const CSelection& selection,
                                                  bool bSnapshot, bool bRedraw) const
{
    const CBoard& b = Game();
    auto failure = ::testing::AssertionFailure();
    bool bFailed = false;
    // Each failure message is put on its own line after the first, and every check runs, so all
    // mismatches are reported together.
    const auto fail = [&]() -> ::testing::AssertionResult& {
        failure << (bFailed ? "\n" : "");
        bFailed = true;
        return failure;
    };
    if (const testboard::CLayout now = testboard::Describe(b); now != after)
        fail() << "the position is\n" << testboard::FormatLayout(now) << "instead of\n" << testboard::FormatLayout(after);
    if (CSelection::Of(b) != selection)
        fail() << "the selection is " << ::testing::PrintToString(CSelection::Of(b)) << " instead of "
               << ::testing::PrintToString(selection);
    // A laid position holds fewer than 104 cards: its snapshot fills the
    // buffer's start only.
    const std::string strUndo = testboard::UndoHex(b);
    // With a snapshot expected, the flag must be exactly 1 and the buffer must begin with the
    // watched snapshot's hex, two digits per byte; a 30-byte snapshot is checked against the first
    // 60 characters.
    if (bSnapshot && (b.CanUndo() != 1 || strUndo.substr(0, 2 * m_abWatched.size()) != testboard::Hex(m_abWatched)))
        fail() << "no snapshot of the position before (Undo flag " << b.CanUndo() << ")";
    // Without one, the flag and the whole buffer must equal what Watch noted.
    if (!bSnapshot && (b.CanUndo() != m_bCanUndoWatched || strUndo != m_strUndoWatched))
        fail() << "a snapshot was written (Undo flag " << b.CanUndo() << ")";
    // A redraw is judged against the reference picture; no redraw means every board pixel on
    // screen is still kScribble.
    if (bRedraw) {
        if (auto shown = ShowsBoard("redrawn"); !shown)
            fail() << shown.message();
    } else if (!ShowsScribble()) {
        fail() << "the board was drawn again";
    }
    return bFailed ? failure : ::testing::AssertionSuccess();
}

void CBoardSession::AnswerWinPrompt(const std::string& strButton, std::function<void(HWND)> onSeen)
{
    Host().TapAt(
        [strButton, onSeen]() -> std::optional<CPoint> {
            // The prompt is found by its caption each time the locator runs; with none shown, the
            // locator answers nullopt.
            const HWND box = FindWindowByText("Winner");
            if (!box)
                return std::nullopt;
            if (onSeen)
                onSeen(box);
            return CentreOf(FindChildByText(box, strButton));
        },
        "the " + strButton + " button of the win prompt");
}

CSurface CBoardSession::Expected() const
{
    const CRect r = GetWindowRect(Board().m_hWnd);
    // The reference picture has the board's full size and is cropped to the window's width and
    // height, so it matches ShownBoard's surface.
    return viewcheck::Crop(CReferencePainter::Paint(Game()), {0, 0, r.Width(), r.Height()});
}

::testing::AssertionResult CBoardSession::ShowsBoard(const std::string& strWhat) const
{
    return viewcheck::SamePicture(ShownBoard(), Expected(), strWhat);
}

bool CBoardSession::ShowsScribble() const
{
    // kScribble is converted to the surface's pixel form, so one inequality per pixel decides, and
    // the first differing pixel ends the check.
    const Pixel scribble = PixelFromColorRef(kScribble);
    const CSurface shown = ShownBoard();
    for (Pixel p : shown.Pixels())
        if (p != scribble)
            return false;
    return true;
}
