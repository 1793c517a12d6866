#include "web/CDealWatch.h"

#include "app/CProgram.h"
#include "model/CBoard.h"
#include "platform/backend/web/CWebBackend.h"

void CDealWatch::OnDeal()
{
    // Before the first deal's board exists Undo cannot matter either.
    const CBoard* board = CProgram::Board();
    m_bWatching = board && board->CanUndo();
    m_bDealtSeen = false;
    if (!m_bWatching)
        m_backend.KeepFromLastDeal();
}

void CDealWatch::Look()
{
    const CBoard* board = m_bWatching ? CProgram::Board() : nullptr;
    if (!board)
        return;
    if (!board->CanUndo()) {
        m_bWatching = false;
        return;
    }
    // The cards are dealt after the deal reads its second: the first look
    // after it finds them laid out, and any later change is a move.
    const CSnapshot abNow = board->Snapshot();
    if (!m_bDealtSeen) {
        m_abDealt = abNow;
        m_bDealtSeen = true;
    } else if (abNow != m_abDealt) {
        m_bWatching = false;
        m_backend.KeepFromLastDeal();
    }
}
