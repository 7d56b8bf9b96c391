# vandrel_embed_resources(target prefix dir): compiles every file under dir into target, readable at
# run time under prefix + file name. Filled in with the embedded-resource reader.
function(vandrel_embed_resources target prefix dir)
endfunction()
