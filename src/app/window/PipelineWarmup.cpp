/*
 * Builds four lists of plain data; the driver sees nothing until a renderer draws them. One cube
 * mesh is shared by the opaque, mirrored, see-through and portrait draws.
 */
#include "app/window/PipelineWarmup.h"

#include "platform/render/Portrait.h"

namespace hl {

std::vector<DrawList> pipelineWarmupLists() {
    // Identity view and projection: what is drawn sits in clip space, well inside it.
    const Mat4 small = Mat4::trs({0, 0, 0}, Quat{}, {0.25f, 0.25f, 0.25f});
    // The negative x scale reverses the winding of the cube's triangles, which an unmirrored cube
    // would not exercise.
    const Mat4 mirrored = Mat4::trs({0.3f, 0, 0}, Quat{}, {-0.25f, 0.25f, 0.25f});
    const auto cube = Mesh::primitive(PrimitiveKind::Cube);
    const Color grey{0.5f, 0.5f, 0.5f, 1};

    std::vector<DrawList> lists(4);
    lists[0].meshes.push_back({cube, small, grey});

    lists[1].meshes.push_back({cube, mirrored, grey});
    // Same cube with alpha 0.5, for the see-through case.
    lists[1].meshes.push_back({cube, small, Color{0.5f, 0.5f, 0.5f, 0.5f}});

    UiDraw worldImage = UiDraw::image(-0.5f, -0.5f, 1, 1, grey, SpriteShape::RoundedRect);
    UiDraw worldText = UiDraw::label(-0.5f, -0.5f, 1, 1, "Lv 1", 0.5f, grey, true);
    // Goes through pointers so the settings land on the items before each is copied into the list.
    for (UiDraw* item : {&worldImage, &worldText}) {
        item->world = true;
        item->model = Mat4::trs({0, 0, 0.5f}, Quat{}, {0.2f, 0.2f, 0.2f});
        lists[2].worldUi.push_back(*item);
    }
    lists[2].screenUi.push_back(UiDraw::image(10, 10, 40, 40, grey, SpriteShape::Circle));
    lists[2].screenUi.push_back(UiDraw::label(10, 10, 80, 40, "12", 24, grey));

    // A model's picture: rendered into a texture, then drawn from it.
    UiDraw picture = UiDraw::image(10, 10, 64, 64, Color{1, 1, 1, 1});
    // The portrait is held by shared pointer, so it outlives this function.
    picture.portrait =
        std::make_shared<const Portrait>("Warmup", std::vector<MeshDraw>{{cube, Mat4{}, grey}});
    lists[3].screenUi.push_back(picture);
    return lists;
}

} // namespace hl
