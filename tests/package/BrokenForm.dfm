object Form1: TForm1
  Caption = 'Broken'
  ClientWidth = 'wide'
end
