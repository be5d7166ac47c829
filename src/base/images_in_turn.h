// A platform's picture kept in a few images shown in turn: the next picture is drawn
// into the image after the one shown, which then becomes the one shown. Each image
// holds one of the pictures drawn so far, numbered from 1, or none of them (0).
#pragma once

constexpr int most_images_in_turn = 2;

struct ImagesInTurn {
    int count = 0;
    int shown = 0;
    int picture[most_images_in_turn] = {};
    int pictures_drawn = 0;
};

inline int next_image(const ImagesInTurn& turn) { return turn.count > 0 ? (turn.shown + 1) % turn.count : 0; }

// Which picture drawn before the next image holds: 1 for the last one, 2 for the one
// before it, 0 for none of them.
inline int held_by_next_image(const ImagesInTurn& turn)
{
    const int picture = turn.picture[next_image(turn)];
    return picture == 0 ? 0 : turn.pictures_drawn - picture + 1;
}

// A new picture drawn into the next image, which is now the one shown.
inline void show_next_image(ImagesInTurn& turn)
{
    const int next = next_image(turn);
    turn.picture[next] = ++turn.pictures_drawn;
    turn.shown = next;
}

// The image shown was written otherwise (copied into): it holds none of the pictures.
inline void overwrite_shown_image(ImagesInTurn& turn) { turn.picture[turn.shown] = 0; }
