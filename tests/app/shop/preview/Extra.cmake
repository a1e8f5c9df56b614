# The try-on tests build real avatars with the rigs' fixture.
target_sources(test_app_shop_preview PRIVATE ${PROJECT_SOURCE_DIR}/tests/app/rigs/AvatarFixture.cpp)
