#pragma once
// The places a stylus could tap at one moment, found from the board and
// from the window tree: with no question or dialog open, the board's piles
// and cards and the command bar; inside an open menu, its items; in a
// question or the About dialog, its buttons. Listed in reading order.

#include "model/CBoard.h"
#include "platform/gfx/Geometry.h"
#include "platform/win/WinDefs.h"

#include <string>
#include <vector>

struct CPlace {
    enum class Kind { Stock, Waste, Foundation, Card, EmptyColumn, Menu, Button, Close, MenuItem, DialogButton };
    Kind kind = Kind::Stock;
    int index = 0;  // foundation, column, menu, tool button or item number
    int card = 0;   // a card's index in its column
    CRect rect;     // screen pixels: what the ring goes round
    CPoint tap;     // screen pixels: where a stylus taps it
    std::string label;  // the text of a bar, menu or dialog place
    bool enabled = true;
    UINT id = 0;  // the command of a tool button

    bool IsOnBoard() const { return kind <= Kind::EmptyColumn; }
    bool SamePlace(const CPlace& other) const
    {
        return kind == other.kind && index == other.index && card == other.card;
    }
};

class CAssistScene {
public:
    enum class Context { None, Board, Menu, Modal };

    // The scene as the window tree and the board show it now.
    static CAssistScene Look();

    Context GetContext() const { return m_context; }
    HWND TopWindow() const { return m_hTop; }
    const std::vector<CPlace>& Places() const { return m_aPlaces; }
    const CPlace* Find(const CPlace& place) const;
    const CPlace* FindKind(CPlace::Kind kind, int index = 0, int card = 0) const;
    // The board's place that a tap at this point of the board window lands on.
    const CPlace* AtBoardPoint(CPoint pt) const;
    const CPlace* ButtonWithId(UINT id) const;
    const CPlace* ButtonWithLabel(const std::string& label) const;
    // The text a modal window shows: its caption and its static texts.
    std::string ModalText() const;
    // The text of the modal window's edit box (the rules) while it shows;
    // empty while it is hidden.
    std::string ShownEditText() const;

private:
    void AddBoard(HWND hBoard, const CBoard& board);
    void AddBar(HWND hMain);
    void AddMenu(HWND hPopup);
    void AddModal(HWND hTop);

    Context m_context = Context::None;
    HWND m_hTop = nullptr;
    std::vector<CPlace> m_aPlaces;
    CPoint m_ptBoard;  // the board window's origin on the screen
};
