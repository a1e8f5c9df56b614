# The program's tests start the game's own program.
add_dependencies(test_app_boot pomlet-island)
