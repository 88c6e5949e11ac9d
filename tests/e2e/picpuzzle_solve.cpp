// Finds the shortest series of clicks that solves a 3 x 3 sliding puzzle.
// Input: nine numbers, the piece on each place in reading order, 0 for the
// hole. Output: the places to click, one per line, in order.
#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <queue>
#include <vector>

using Board = std::array<int, 9>;

int main()
{
    Board start;
    for (int &v : start)
        std::cin >> v;
    const Board goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::map<Board, std::pair<Board, int>> from; // board -> (previous, clicked place)
    std::queue<Board> queue;
    from[start] = {start, -1};
    queue.push(start);
    while (!queue.empty() && !from.count(goal)) {
        const Board board = queue.front();
        queue.pop();
        const int hole = int(std::find(board.begin(), board.end(), 0) - board.begin());
        for (const int step : {-3, 3, -1, 1}) {
            const int place = hole + step;
            if (place < 0 || place > 8 || ((step == -1 || step == 1) && place / 3 != hole / 3))
                continue;
            Board next = board;
            std::swap(next[hole], next[place]);
            if (from.emplace(next, std::make_pair(board, place)).second)
                queue.push(next);
        }
    }
    if (!from.count(goal))
        return 1;
    std::vector<int> clicks;
    for (Board b = goal; b != start; b = from[b].first)
        clicks.push_back(from[b].second);
    std::reverse(clicks.begin(), clicks.end());
    for (int place : clicks)
        std::cout << place << '\n';
    return 0;
}
