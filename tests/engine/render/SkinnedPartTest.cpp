// A rig's part is drawn at its bone's world matrix times the part's own placement (translate, rotate by Euler
// angles, scale). Parts without a rotation take a shorter path; it must place them as the full product does,
// under bones that turn, scale unevenly and mirror.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

Matrix4 FullProduct(const Matrix4& bone, const SkinnedPart& p) {
    Matrix4 local = glm::translate(Matrix4(1), p.position);
    if (p.rotation != Vector3(0)) local *= glm::mat4_cast(EulerToQuaternion(p.rotation));
    return bone * glm::scale(local, p.scale);
}

TEST(SkinnedPartTest, APartIsPlacedAtItsBoneTimesItsOwnPlacement) {
    const struct {
        Vector3 bonePosition, boneAngles, boneScale;
        Vector3 position, rotation, scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{3, 0.9f, -2}, {0, 37, 0}, {1.1f, 1.1f, 1.1f}, {0, 0.55f, 0}, {0, 0, 0}, {0.45f, 0.45f, 0.45f}},
        {{-5, 2, 8}, {20, -130, 5}, {0.5f, 2, 1.3f}, {0.35f, 0.2f, -0.1f}, {0, 0, 0}, {0.15f, 0.45f, 0.15f}},
        {{1, 1, 1}, {0, 90, 0}, {-1, 1, 1}, {0, -0.2f, 0}, {0, 0, 0}, {2, 0.5f, 1}},  // a mirroring bone
        {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}, {0.5f, 0, 0}, {0, 45, 90}, {1, 2, 3}},    // a turned part: full path
    };
    for (const auto& c : cases) {
        auto root = std::make_unique<SceneObject>("Rig");
        SceneObject* bone = root->CreateChild("Bone");
        bone->transform.SetLocalPosition(c.bonePosition);
        bone->transform.SetLocalEulerAngles(c.boneAngles);
        bone->transform.SetLocalScale(c.boneScale);
        auto* r = root->AddComponent<SkinnedMeshRenderer>();
        r->parts = {{Ref<SceneObject>(bone), PrimitiveMesh::Box, c.position, c.rotation, c.scale, {1, 1, 1, 1}}};
        const Matrix4 expected = FullProduct(bone->transform.localToWorldMatrix(), r->parts[0]);
        const Matrix4 got = r->part(0).localToWorld;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(got[col][row], expected[col][row], 1e-6f)
                    << "bone at " << c.bonePosition.x << "," << c.bonePosition.y << "," << c.bonePosition.z
                    << ", element " << col << "," << row;
            }
        }
    }
}

}  // namespace
