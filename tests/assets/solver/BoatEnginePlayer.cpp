/*
 * Plans the wiring on copies of the engine's board and then plays the plan on the live one through
 * the mouse. The search and the two playing methods get every prediction from the same one-click
 * step, so search and play cannot differ in their rules. While playing, the live board is read
 * again after each click and compared with the prediction, and the first difference ends the run
 * as a test failure. The engine's window must already be shown with its board.
 */
#include "tests/assets/solver/BoatEnginePlayer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenes/village/BoatEngine.h"

namespace {

TPoint Middle(const TRect& rect) { return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

}  // namespace

// The rules come by value, so placing and clicking here change a private copy and never the board
// on screen.
TBoatEnginePlayer::TBoard TBoatEnginePlayer::AfterClick(WireBoard rules, const TBoard& board, int32_t connector)
{
    rules.Place(board);
    rules.Click(connector);
    return rules.Board();
}

// Boards are compared as ordered lists, so the same wires in another order count as a different
// board.
std::optional<std::vector<int32_t>> TBoatEnginePlayer::ShortestClicks(const WireBoard& rules, const TBoard& start,
                                                                      const std::vector<int32_t>& connectors)
{
    // Each board reached, with the board and the click it was first reached
    // by.
    std::map<TBoard, std::pair<TBoard, int32_t>> reachedFrom{{start, {start, -1}}};
    std::deque<TBoard> frontier{start};
    while (!frontier.empty()) {
        const TBoard board = frontier.front();
        frontier.pop_front();
        // Tested as a board leaves the queue, which hands boards out by rising number of clicks,
        // so the first chain met is a nearest one. A start that is a chain gives an empty list,
        // unlike the nullopt of a failed search.
        if (WireBoard::IsChain(rules.Wires(), board)) {
            std::vector<int32_t> clicks;
            // Walks back to the start, whose own entry with -1 is never read. If click 4 and then
            // click 2 made the chain, this gathers 2, 4, and the reversal gives 4, 2.
            for (TBoard at = board; at != start; at = reachedFrom.at(at).first)
                clicks.push_back(reachedFrom.at(at).second);
            std::reverse(clicks.begin(), clicks.end());
            return clicks;
        }
        for (const int32_t connector : connectors) {
            TBoard next = AfterClick(rules, board, connector);
            // The map also marks boards as seen: a known board is not inserted again, which keeps
            // its shortest route and ends the search when boards repeat. The key is copied here,
            // so moving the board into the queue afterwards is sound.
            if (reachedFrom.emplace(next, std::make_pair(board, connector)).second)
                frontier.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

std::string TBoatEnginePlayer::Describe(const std::vector<WireBoard::TWire>& wires, const TBoard& board)
{
    std::string text;
    for (const size_t index : board) {
        const WireBoard::TWire& wire = wires.at(index);
        text += (text.empty() ? "" : ", ") + std::to_string(index) + " (" + std::to_string(wire.first) + "-" +
                std::to_string(wire.second) + ")";
    }
    return text.empty() ? "none" : text;
}

int32_t TBoatEnginePlayer::SwingWithoutChain(WalkthroughDriver& driver, int32_t most)
{
    const auto* engine = static_cast<const CBoatEngine*>(driver.ShownWindowOfKind(CBoatEngine::ClassId()));
    if (!engine || !engine->Board())
        return 0;
    // A reference to the live board, so it shows each click's effect and every prediction starts
    // from the wires as they then lie.
    const WireBoard& board = *engine->Board();
    int32_t clicks = 0;
    // One pass, so each connector is clicked at most once.
    for (const CBoatConnector& connector : engine->Connectors()) {
        const TBoard after = AfterClick(board, board.Board(), connector.id);
        if (clicks == most || after == board.Board() || WireBoard::IsChain(board.Wires(), after))
            continue;
        const TPoint at = Middle(connector.hit);
        driver.MoveMouse(at.x, at.y);
        driver.Click(at.x, at.y);
        driver.Passes(2);
        if (board.Board() != after) {
            ADD_FAILURE() << "a click on connector " << connector.id << " left the wires "
                          << Describe(board.Wires(), board.Board()) << ", not " << Describe(board.Wires(), after);
            break;
        }
        ++clicks;
    }
    return clicks;
}

bool TBoatEnginePlayer::Solve(WalkthroughDriver& driver)
{
    const auto* engine = static_cast<const CBoatEngine*>(driver.ShownWindowOfKind(CBoatEngine::ClassId()));
    if (!engine || !engine->Board()) {
        ADD_FAILURE() << "no boat engine with its board on screen";
        return false;
    }
    // The first visit's words come up over the board.
    driver.Passes(2);
    driver.CloseDialogs();
    const WireBoard& board = *engine->Board();
    std::vector<int32_t> connectors;
    for (const CBoatConnector& connector : engine->Connectors())
        connectors.push_back(connector.id);
    const TBoard start = board.Board();
    const std::optional<std::vector<int32_t>> clicks = ShortestClicks(board, start, connectors);
    if (!clicks) {
        ADD_FAILURE() << "no chain is reachable from the wires " << Describe(board.Wires(), start);
        return false;
    }
    for (const int32_t id : *clicks) {
        const auto connector = std::find_if(engine->Connectors().begin(), engine->Connectors().end(),
                                            [id](const CBoatConnector& each) { return each.id == id; });
        // Must be worked out before the click, since the live board changes under the reference.
        const TBoard expected = AfterClick(board, board.Board(), id);
        const TPoint at = Middle(connector->hit);
        driver.MoveMouse(at.x, at.y);
        driver.Click(at.x, at.y);
        driver.Passes(2);
        if (board.Board() != expected) {
            ADD_FAILURE() << "a click on connector " << id << " at " << at.x << ", " << at.y << " left the wires "
                          << Describe(board.Wires(), board.Board()) << ", not " << Describe(board.Wires(), expected);
            return false;
        }
    }
    // With no clicks to make, control comes straight to this wait for the game's own finished
    // state.
    return driver.Until("the engine wired", [] {
        TGameState* state = TGameState::GetInstance();
        return state && std::string(state->GetState("BoatEngineIsFinished").CStr()) == "1";
    });
}
